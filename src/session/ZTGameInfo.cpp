// Building the world-state lists from the scene, and applying and capturing the state line.
#include "session/ZTGameInfo.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "round/ZTDoor.h"
#include "round/ZTLadder.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTValve.h"
#include "session/ZTWorldStateText.h"

// The round's shared objects are kept in lists and turned into one line of text and back. The
// sending side runs Capture and writes the result; the receiving side parses the line against its
// own Shape and then runs Apply. Valves, ladders, boxes and doors are matched by their position in
// the lists BuildLists makes, so both sides need the same scene order, while props are matched by
// m_DynamicIndex. standIns_ holds local props that wait for the host's copy, which Apply creates.
ZTGameInfo* ZTGameInfo::mInstance = nullptr;

namespace {

template <class T>
std::vector<cb::Ref<T>> ListUnder(std::string_view path) {
    std::vector<cb::Ref<T>> out;
    // A path that finds no object gives an empty list. Inactive items are included, so length and
    // order do not depend on what is switched on at the moment.
    if (cb::GameObject* root = cb::GameObject::Find(path))
        for (T* item : root->GetComponentsInChildren<T>(/*includeInactive=*/true)) out.emplace_back(item);
    return out;
}

}  // namespace

void ZTGameInfo::Awake() {
    mInstance = this;
    BuildLists();
}

void ZTGameInfo::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

void ZTGameInfo::BuildLists() {
    staticValves = ListUnder<ZTValve>("Dodezez-house1");
    // House valves start visible and those of the static box hidden. Running BuildLists again
    // would therefore undo any visibility set since.
    for (auto& valve : staticValves) valve->isVisible = true;
    dynamicValves = ListUnder<ZTValve>("ValveStaticBox");
    for (auto& valve : dynamicValves) valve->isVisible = false;
    probBoxs = ListUnder<ZTPropBox>("PropBoxs");
    dynamicLadders = ListUnder<ZTLadder>("LadderStaticBox");
    doors = ListUnder<ZTDoor>("Dodezez-house1/doors");
}

const cb::Prefab* ZTGameInfo::TemplateOf(ZTPropType type) const {
    switch (type) {
        case ZTPropType::PropClub:
            return &goPropClub;
        case ZTPropType::PropSword:
            return &goPropSword;
        case ZTPropType::PropBow:
            return &goPropBow;
        case ZTPropType::PropLadder:
            return &goPropLadder;
        case ZTPropType::PropValve:
            return &goPropValve;
        case ZTPropType::PropFood1:
            return &goPropFood1;
        case ZTPropType::PropFood2:
            return &goPropFood2;
        case ZTPropType::PropArmorLv1:
            return &goPropArmorLv1;
        default:
            return nullptr;
    }
}

ZTProp* ZTGameInfo::CreateAPropObj(ZTPropType type, cb::Vector3 pos) {
    const cb::Prefab* made = TemplateOf(type);
    // TemplateOf returns the address of a field, which is not null even when the prefab in it is
    // empty, so both the pointer and the prefab are tested.
    if (!made || !*made) return nullptr;
    cb::GameObject* obj = cb::Object::Instantiate(*made, pos, cb::Quaternion::identity());
    if (!obj) return nullptr;
    ZTProp* prop = obj->GetComponent<ZTProp>();
    // An instance without a ZTProp would stay in the scene with nothing to track it. A prop that
    // is returned is not yet in props; the caller gives it an index and adds it.
    if (!prop) cb::Object::Destroy(obj);
    return prop;
}

ZTProp* ZTGameInfo::FindProp(int dynamicIndex) {
    for (auto& prop : props)
        if (prop && prop->m_DynamicIndex == dynamicIndex) return prop;
    return nullptr;
}

void ZTGameInfo::RemoveProp(ZTProp* prop) {
    if (!prop) return;
    // The entry leaves the list before the object is destroyed, so FindProp cannot hand out a prop
    // that is on its way out.
    std::erase_if(props, [&](const cb::Ref<ZTProp>& p) { return p.get() == prop; });
    cb::Object::Destroy(prop->gameObject);
}

void ZTGameInfo::KeepUntilHostCopy(ZTProp* prop) {
    if (!prop) return;
    // Marked as being taken, so neither a touch nor a practice player asks the host for it.
    prop->m_Propstate = ZTPropState::PropInPlayer;
    standIns_.emplace_back(prop);
    cb::Object::Destroy(prop->gameObject, standInSeconds);
}

void ZTGameInfo::DropStandInFor(const ZTProp& hostCopy) {
    // The host makes the prop where the client said (two decimals) and lets it settle there.
    constexpr float kSameSpot = 1.0f;
    // Dead entries go first because the loop below uses each remaining one without a null test.
    std::erase_if(standIns_, [](const cb::Ref<ZTProp>& p) { return !p || p->gameObject->destroyPending(); });
    const cb::Vector3 at = hostCopy.transform->position();
    ZTProp* nearest = nullptr;
    float best = kSameSpot;
    for (auto& p : standIns_) {
        const float d = (p->transform->position() - at).magnitude();
        if (p->m_Proptype != hostCopy.m_Proptype || d > best) continue;
        best = d;
        nearest = p;
    }
    if (!nearest) return;
    std::erase_if(standIns_, [&](const cb::Ref<ZTProp>& p) { return p.get() == nearest; });
    // Out of view in the frame the host's copy appears, not only at the frame's end.
    nearest->gameObject->SetActive(false);
    cb::Object::Destroy(nearest->gameObject);
}

void ZTGameInfo::PruneDestroyedProps() {
    std::erase_if(props, [](const cb::Ref<ZTProp>& p) { return !p; });
}

ZTWorldStateShape ZTGameInfo::Shape() const {
    // These are the lengths of this device's own lists, and ZTParseWorldState reads an incoming
    // line against them.
    return {staticValves.size(), dynamicValves.size(), dynamicLadders.size(), probBoxs.size(), doors.size()};
}

namespace {

ZTWorldState::Valve CaptureValve(const ZTValve* valve) {
    if (!valve) return {};
    return {static_cast<std::int32_t>(valve->m_Doorvalvestate), valve->isVisible};
}

void ApplyValve(ZTValve* valve, const ZTWorldState::Valve& v) {
    if (!valve) return;
    valve->m_Doorvalvestate = static_cast<ZTDoorValveState>(v.state);
    valve->isVisible = v.visible;
}

}  // namespace

// A listed object destroyed meanwhile still holds its place, so the positions of the others stay
// the same on every device; it is written with its creation state and nothing is applied to it.
ZTWorldState ZTGameInfo::Capture() {
    // The props loop below reads each entry without a null test, so destroyed ones have to be gone
    // before it starts. The fixed lists are not pruned, since their positions carry meaning.
    PruneDestroyedProps();
    ZTWorldState s;
    for (auto& v : staticValves) s.staticValves.push_back(CaptureValve(v));
    for (auto& v : dynamicValves) s.dynamicValves.push_back(CaptureValve(v));
    for (auto& l : dynamicLadders) s.ladders.push_back(l && l->isVisible);
    for (auto& b : probBoxs)
        s.boxes.push_back(static_cast<std::int32_t>(b ? b->PropBoxLifeState : ZTLifeState::Live));
    for (auto& d : doors)
        s.doors.push_back(static_cast<std::int32_t>(d ? d->m_Doorstate : ZTDoorState::DoorClose));
    for (auto& p : props) {
        ZTWorldState::Prop e;
        e.dynamicIndex = p->m_DynamicIndex;
        e.type = static_cast<std::int32_t>(p->m_Proptype);
        const cb::Vector3 pos = p->transform->position();
        const cb::Quaternion rot = p->transform->rotation();
        e.position[0] = pos.x, e.position[1] = pos.y, e.position[2] = pos.z;
        e.rotation[0] = rot.x, e.rotation[1] = rot.y, e.rotation[2] = rot.z, e.rotation[3] = rot.w;
        s.props.push_back(e);
    }
    s.propDynamicIndexCount = PropDynamicIndexCount;
    return s;
}

void ZTGameInfo::Apply(const ZTWorldState& s) {
    // Each of these loops stops at the shorter of the two lists, so a state of another length
    // changes only the positions both have.
    for (std::size_t k = 0; k < staticValves.size() && k < s.staticValves.size(); ++k)
        ApplyValve(staticValves[k], s.staticValves[k]);
    for (std::size_t k = 0; k < dynamicValves.size() && k < s.dynamicValves.size(); ++k)
        ApplyValve(dynamicValves[k], s.dynamicValves[k]);
    for (std::size_t k = 0; k < dynamicLadders.size() && k < s.ladders.size(); ++k)
        if (dynamicLadders[k]) dynamicLadders[k]->isVisible = s.ladders[k];
    for (std::size_t k = 0; k < probBoxs.size() && k < s.boxes.size(); ++k)
        if (probBoxs[k]) probBoxs[k]->PropBoxLifeState = static_cast<ZTLifeState>(s.boxes[k]);
    for (std::size_t k = 0; k < doors.size() && k < s.doors.size(); ++k)
        if (doors[k]) doors[k]->m_Doorstate = static_cast<ZTDoorState>(s.doors[k]);

    // Props the host no longer lists are gone (picked up, or never given an identity).
    PruneDestroyedProps();
    // RemoveProp erases from props, which would invalidate the iterators of a loop running over
    // it, so the props to drop are collected first.
    std::vector<cb::Ref<ZTProp>> gone;
    for (auto& p : props) {
        const bool listed = std::any_of(s.props.begin(), s.props.end(), [&](const ZTWorldState::Prop& e) {
            return e.dynamicIndex == p->m_DynamicIndex;
        });
        if (!listed) gone.push_back(p);
    }
    for (auto& p : gone) RemoveProp(p);

    for (const ZTWorldState::Prop& e : s.props) {
        const cb::Vector3 pos{e.position[0], e.position[1], e.position[2]};
        // A prop already known by its index is moved in place, so its object and any references to
        // it survive the update.
        if (ZTProp* known = FindProp(e.dynamicIndex)) {
            known->transform->SetRotation(
                cb::Quaternion(e.rotation[0], e.rotation[1], e.rotation[2], e.rotation[3]));
            known->transform->SetPosition(pos);
            continue;
        }
        ZTProp* made = CreateAPropObj(static_cast<ZTPropType>(e.type), pos);
        if (!made) continue;  // a type without a template
        // The index has to be set before the next Apply; under another number the prop would count
        // as unlisted and be removed.
        made->m_DynamicIndex = e.dynamicIndex;
        props.emplace_back(made);
        if (!standIns_.empty()) DropStandInFor(*made);
    }
    // Taking over the sender's counter leaves both sides with the same number for props made
    // later.
    PropDynamicIndexCount = s.propDynamicIndexCount;
}

std::string ZTGameInfo::ParseGameInfoToString() {
    return ZTWriteWorldState(Capture());
}

bool ZTGameInfo::ParseStringToGameInfo(std::string_view str) {
    ZTWorldState state;
    // Parsing fills a local state, so a line that is refused returns false with the world
    // untouched.
    if (!ZTParseWorldState(str, Shape(), state)) return false;
    Apply(state);
    return true;
}
