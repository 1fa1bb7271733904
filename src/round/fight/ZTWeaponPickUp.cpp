// Equipping picked-up weapons, and the use button's knock, mount and throw.
#include "round/ZTWeaponPickUp.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "progress/GrowthManagerKit.h"
#include "round/ZTInput.h"
#include "round/ZTLadder.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"
#include "round/ZTPropBody.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSceneEffects.h"
#include "round/ZTSynEvent.h"
#include "round/ZTValve.h"
#include "round/ZTWeaponManager.h"

namespace {

// Turns inventory counts into held weapons, and the use button into actions on the world. Each
// frame a newly owned weapon type is first handed to the weapon manager; then a press of use acts
// by what the ray from the screen centre meets: a ladder slot, a valve base, a valve in the wall,
// or otherwise a throw. Placing and throwing both end in UseUpWeapon, which lowers the count and,
// with the last piece, takes the weapon from the manager and clears the type's flag, so that a
// later pick-up equips it again.
struct WeaponKind {
    ZTPropType type;
    const char* name;
};
// The order in which a frame's inventory walk tests the weapon types.
constexpr WeaponKind kWeaponKinds[] = {{ZTPropType::PropSword, "sword"},
                                       {ZTPropType::PropBow, "bow"},
                                       {ZTPropType::PropClub, "club"},
                                       {ZTPropType::PropLadder, "ladder"},
                                       {ZTPropType::PropValve, "valve"}};

ZTPropType TypeOfName(const std::string& name) {
    for (const WeaponKind& k : kWeaponKinds)
        if (name == k.name) return k.type;
    return ZTPropType::PropHand;
}

// The object that owns a use target: a target's collider may sit on a child in the same layer
// (the plate of a valve base, the board of a ladder slot).
cb::GameObject* TargetOwner(cb::GameObject* hit) {
    cb::GameObject* owner = hit;
    // Climbs only while the layer stays the same and stops at the first parent in another layer,
    // so a plate under a base under a wall of a different layer yields the base.
    for (cb::Transform* t = hit->transform->parent(); t && t->gameObject->layer == hit->layer;
         t = t->parent())
        owner = t->gameObject;
    return owner;
}

// Without a player, out keeps its value; Throw relies on this and ignores the result.
bool PlayerRotation(cb::Quaternion& out) {
    if (!ZTPlayer::mInstance) return false;
    out = ZTPlayer::mInstance->transform->rotation();
    return true;
}

}  // namespace

void ZTWeaponPickUp::Awake() {
    if (cb::GameObject* m = cb::GameObject::FindWithTag("WeaponManager"))
        weapManager = m->GetComponent<ZTWeaponManager>();
    if (cb::GameObject* cam = cb::GameObject::Find("Main Camera")) mainCamera_ = cam->transform;
    if (cb::Transform* dir = transform->Find("LookObject/Main Camera/Weapon Camera/Direction"))
        direction_ = dir;
}

void ZTWeaponPickUp::Update() {
    EquipFromInventory();
    Use();
}

// Returns a reference so that callers can both test and set the flag. Any type without a case of
// its own shares valveFlag, so pass only the five weapon types.
bool& ZTWeaponPickUp::FlagOf(ZTPropType type) {
    switch (type) {
        case ZTPropType::PropSword:
            return swordFlag;
        case ZTPropType::PropBow:
            return bowFlag;
        case ZTPropType::PropClub:
            return clubFlag;
        case ZTPropType::PropLadder:
            return ladderFlag;
        default:
            return valveFlag;
    }
}

ZTWeaponScript* ZTWeaponPickUp::PlayerWeapon(const std::string& name) const {
    ZTWeaponScript* found = nullptr;  // the last of several with that name
    for (const cb::Ref<ZTWeaponScript>& w : playerWeapons)
        if (w && w->weaponName == name) found = w.get();
    return found;
}

// With no selection the answer is "hand", for which Use places and throws nothing but can still
// knock on a valve in the wall.
std::string ZTWeaponPickUp::SelectedName() const {
    if (!weapManager || !weapManager->SelectedWeapon) return "hand";
    return weapManager->SelectedWeapon->weaponName;
}

void ZTWeaponPickUp::EquipFromInventory() {
    onceTime = false;
    ZTPlayer* player = ZTPlayer::mInstance;
    if (!player || !weapManager) return;
    for (const ZTSTProp& slot : player->m_STProps) {
        // One new type is equipped per frame. If a sword and a bow arrive together, the one in the
        // earlier slot is taken now and the other on the next frame.
        if (onceTime) break;
        if (slot.PropNum == 0) continue;
        for (const WeaponKind& k : kWeaponKinds) {
            // A set flag means this type has been dealt with, so picking up a second sword only
            // raises the count.
            if (slot.proptype != k.type || FlagOf(k.type)) continue;
            onceTime = true;
            FlagOf(k.type) = true;
            pickWeaponFlag = true;
            pickWeaponName = k.name;
            newWeapon = PlayerWeapon(k.name);
            break;
        }
    }
    if (!pickWeaponFlag || pickUpStyle != PickUpStyle::Add) return;
    ZTWeaponManager& m = *weapManager;
    // The type's flag stays set here, so the walk does not try the same weapon again every frame.
    if (!newWeapon || m.IndexOf(newWeapon.get()) >= 0) {
        pickWeaponFlag = false;
        return;
    }
    m.allWeapons.emplace_back(newWeapon);
    ZTWeaponScript* current = m.index >= 0 && m.index < static_cast<int>(m.allWeapons.size())
                                  ? m.allWeapons[m.index].get()
                                  : nullptr;
    m.SwitchWeapons(current, newWeapon.get());
    // The new weapon is the last entry: adding a bow to hand and sword makes three entries and
    // index 2. SelectedWeapon follows at the manager's next unpaused Update.
    m.index = static_cast<int>(m.allWeapons.size()) - 1;
    pickWeaponFlag = false;
    pickWeaponName.clear();
}

cb::Vector3 ZTWeaponPickUp::ScreenCentre() const {
    if (!mainCamera_) return transform->position();
    const cb::Camera* cam = mainCamera_->gameObject->GetComponent<cb::Camera>();
    if (!cam) return mainCamera_->position();
    return cam->ScreenToWorldPoint({static_cast<float>(cb::Screen::width() / 2),
                                    static_cast<float>(cb::Screen::height() / 2), cam->nearClipPlane});
}

cb::Vector3 ZTWeaponPickUp::AimDirection() const {
    if (direction_) return direction_->forward();
    return mainCamera_ ? mainCamera_->forward() : transform->forward();
}

void ZTWeaponPickUp::Use() {
    ZTInput* input = ZTInput::mInstance;
    if (!input || !input->m_bUse) return;
    // Cleared before any early return, so one press gives at most one action.
    input->m_bUse = false;
    const std::string s = SelectedName();
    cb::RaycastHit hit;
    const bool hitSomething = cb::Physics::Raycast(ScreenCentre(), AimDirection(), hit, kUseRange);
    cb::GameObject* target = hitSomething && hit.gameObject ? TargetOwner(hit.gameObject) : nullptr;
    // A ray that meets nothing gives -1, which matches no target layer and leads to the throw
    // branch.
    const int layer = target ? target->layer : -1;
    if (layer == kLadderSlotLayer) {
        // Aiming at a slot with another weapon in hand does nothing; it does not turn into a
        // throw.
        if (s != "ladder") return;
        const ZTLadder* slot = target->GetComponent<ZTLadder>();
        if (!slot) return;
        // Has to be set before UseUpWeapon, which finds the weapon object by this name.
        throwWeaponName = "ladder";
        ZTSynEvent::GenLadderEnableEvent(slot->m_LadderID);
        if (ZTProp* prop = target->GetComponent<ZTProp>()) prop->m_Propstate = ZTPropState::PropInWall;
        ZTSetRendererEnabled(slot->myMeshRender ? slot->myMeshRender.get() : target, true);
        UseUpWeapon(ZTPropType::PropLadder);
    } else if (layer == kValveBaseLayer) {
        if (s != "valve") return;
        const ZTValve* v = target->GetComponentInChildren<ZTValve>(true);
        if (!v) return;
        throwWeaponName = "valve";
        ZTSynEvent::GenValveEnableEvent(v->m_ValveID);
        UseUpWeapon(ZTPropType::PropValve);
    } else if (layer == kValveInWallLayer) {
        // Knocking works with any weapon in hand and uses nothing up.
        if (const ZTValve* v = target->GetComponentInChildren<ZTValve>(true)) {
            ZTSynEvent::GenValveKnockEvent(v->m_ValveID);
            if (auto* audio = GetComponent<cb::AudioSource>(); audio && !doorSound.empty())
                audio->PlayOneShot(doorSound);
        }
    } else {
        const ZTRoundSession* session = ZTRoundSession::mInstance;
        if (session && session->mEDoorOpenOrClose == 1) Throw(s, hitSomething);
    }
}

void ZTWeaponPickUp::Throw(const std::string& s, bool hitSomething) {
    if (s != "sword" && s != "bow" && s != "club" && s != "ladder" && s != "valve") return;  // hands
    throwWeaponName = s;
    const cb::Quaternion spawnRotation = spawnObject ? spawnObject->rotation() : transform->rotation();
    if (s == "ladder") {
        cb::Quaternion rotation = spawnRotation;
        // With nothing in use range the ladder takes the player's rotation; otherwise it keeps
        // that of the throw point.
        if (!hitSomething) PlayerRotation(rotation);
        CreateThrown(ladder, rotation);
    } else if (s == "valve") {
        CreateThrown(valve, spawnRotation);
    } else {
        const ZTThemeType theme = GrowthManagerKit::GetCurTheme();
        const bool festive = theme == ZTThemeType::ThemeChristmas;
        if (theme == ZTThemeType::ThemeNormal || festive) {
            const cb::Prefab& normal = s == "sword" ? sword : s == "bow" ? bow : club;
            const cb::Prefab& winter = s == "sword" ? swordChristmas
                                       : s == "bow" ? bowChristmas
                                                    : clubChristmas;
            CreateThrown(festive ? winter : normal, spawnRotation);
        }
    }
    UseUpWeapon(TypeOfName(s));
}

cb::Vector3 ZTWeaponPickUp::ThrowPoint() const {
    const cb::Vector3 at = spawnObject ? spawnObject->position() : transform->position();
    // The throw point lies ahead of the player; facing a wall closer than that, the prop leaves
    // the hand on this side of it instead of inside the wall or in the cell behind it.
    const cb::Transform* pivot = spawnObject ? spawnObject->parent() : nullptr;
    if (!pivot) return at;
    const cb::Vector3 from = pivot->position();
    const cb::Vector3 reach = at - from;
    const float length = reach.magnitude();
    cb::RaycastHit hit;
    // The length test avoids dividing by almost zero. The ray runs kThrowClearance past the throw
    // point, so a wall just behind that point also pulls it back.
    if (length < 1e-4f || !cb::Physics::Raycast(from, reach / length, hit, length + kThrowClearance))
        return at;
    // With a reach of 1.0 and a wall at 0.6, the prop starts at 0.6 minus the clearance from the
    // pivot; the lower bound of 0 keeps it from starting behind the pivot.
    return from + reach / length * std::max(0.0f, hit.distance - kThrowClearance);
}

void ZTWeaponPickUp::CreateThrown(const cb::Prefab& prefab, const cb::Quaternion& rotation) {
    if (!prefab.valid()) return;
    cb::GameObject* obj = cb::Object::Instantiate(prefab, ThrowPoint(), rotation);
    if (!obj) return;
    // The prop flies here first; the host learns of a client's throw where it comes to rest.
    ZTPropBody* flight = obj->GetComponent<ZTPropBody>();
    // Decides who announces the prop: either the flight does so at rest, or the event at the end
    // of this method goes out at once, never both from here. A prop without a ZTPropBody is
    // announced at once.
    const bool announceAtRest = flight && !ZTPropBody::WorldIsKeptHere();
    if (flight) flight->BeginFlight(announceAtRest);
    // The push goes against the throw point's up axis, or straight down in the world when there is
    // no throw point.
    const cb::Vector3 down = spawnObject ? spawnObject->up() * -1.0f : cb::Vector3{0, -1, 0};
    if (auto* body = obj->GetComponent<cb::Rigidbody>()) body->AddForce(down * throwForce);
    ZTProp* prop = obj->GetComponent<ZTProp>();
    if (!prop) return;
    // Set before the create event, which is handed this prop.
    prop->m_Propstate = ZTPropState::PropInGround;
    if (!announceAtRest) ZTSynEvent::GenPropCreateEvent(prop);
}

void ZTWeaponPickUp::UseUpWeapon(ZTPropType type) {
    ZTPlayer* player = ZTPlayer::mInstance;
    if (!player) return;
    bool last = false;
    for (ZTSTProp& slot : player->m_STProps) {
        if (slot.proptype != type) continue;
        // Tested before the subtraction: a count of 1 drops to 0 and the weapon leaves the hand,
        // while 3 drops to 2 and it stays.
        if (slot.PropNum == 1) last = true;
        slot.PropNum -= 1;
    }
    if (!last || !weapManager) return;
    FlagOf(type) = false;
    oldWeapon = PlayerWeapon(throwWeaponName);
    ZTWeaponManager& m = *weapManager;
    if (m.allWeapons.empty()) return;
    // The switch to the first entry comes before the erase, while the old weapon is still listed.
    m.SwitchWeapons(m.SelectedWeapon.get(), m.allWeapons[0].get());
    const int at = m.IndexOf(oldWeapon.get());
    // Entry 0 is the fallback weapon and is never removed; the test also covers -1, when the old
    // weapon is not in the list.
    if (at > 0) m.allWeapons.erase(m.allWeapons.begin() + at);
    m.index = 0;
    // Set here together with index, so that SelectedName does not report the removed weapon before
    // the manager's next Update.
    m.SelectedWeapon = m.allWeapons[0];
}
