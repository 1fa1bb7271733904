// The chest box's opening, its random content and its opened look.
#include "round/ZTPropBox.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "round/ZTProp.h"
#include "round/ZTSceneEffects.h"
#include "round/ZTSynEvent.h"

namespace {
constexpr int kFirstChestBoxId = 16;
}

void ZTPropBox::Update() {
    if (PropBoxLifeState != ZTLifeState::Died) return;
    if (auto* collider = GetComponent<cb::BoxCollider>(); collider && collider->enabled())
        collider->SetEnabled(false);
    if (static_cast<int>(PropBoxID) >= kFirstChestBoxId)
        if (cb::Transform* begin = transform->Find("BeginLooking"))
            ZTSetRendererEnabled(begin->gameObject, false);
}

const cb::Prefab& ZTPropBox::DrawContent() const {
    // One in three openings gives a weapon, each of the five alike; otherwise food 1, food 2 or armour.
    if (cb::Random::Range(1, 4) == 2) {
        const cb::Prefab* weapons[] = {&goPropClub, &goPropSword, &goPropLadder, &goPropValve, &goPropBow};
        return *weapons[cb::Random::Range(1, 6) - 1];
    }
    const cb::Prefab* others[] = {&goPropFood1, &goPropFood2, &goPropArmorLv1};
    return *others[cb::Random::Range(1, 4) - 1];
}

ZTProp* ZTPropBox::GenProp() {
    const cb::Prefab& content = DrawContent();
    ZTProp* prop = nullptr;
    if (content) {
        cb::GameObject* made =
            cb::Object::Instantiate(content, transform->position(), cb::Quaternion::identity());
        prop = made ? made->GetComponent<ZTProp>() : nullptr;
    }
    // A failing subscriber is caught and logged by the event itself; the box opens all the same.
    if (prop) ZTSynEvent::GenPropCreateEvent(prop);
    PropBoxLifeState = ZTLifeState::Died;
    if (auto* collider = GetComponent<cb::BoxCollider>()) collider->SetEnabled(false);
    return prop;
}
