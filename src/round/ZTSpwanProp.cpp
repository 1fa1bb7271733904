// The death drop and the chest boxes' reveal order.
#include "round/ZTSpwanProp.h"

#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "round/ZTSceneEffects.h"

ZTSpwanProp* ZTSpwanProp::mInstance = nullptr;

namespace {
// The first eight boxes come out of order so the early ones are spread over the prison.
constexpr std::array<int, 8> kFirstBoxes = {1, 8, 6, 7, 5, 3, 4, 2};
}  // namespace

int ZTSpwanProp::ChestBoxForStep(int s) {
    if (s < 0 || s >= kChestBoxNum) return 0;
    if (s < static_cast<int>(kFirstBoxes.size())) return kFirstBoxes[static_cast<std::size_t>(s)];
    return s + 1;
}

void ZTSpwanProp::GenChestBoxProp() {
    const int n = ChestBoxForStep(m_PropChestBoxReference);
    ++m_PropChestBoxReference;
    if (n == 0) return;
    cb::GameObject* box = cb::GameObject::Find("PropBoxs/PropChestBox" + std::to_string(n));
    if (!box) return;
    if (auto* collider = box->GetComponent<cb::BoxCollider>()) collider->SetEnabled(true);
    if (cb::Transform* begin = box->transform->Find("BeginLooking"))
        ZTSetRendererEnabled(begin->gameObject, true);
    if (cb::Transform* end = box->transform->Find("EndLooking")) ZTSetRendererEnabled(end->gameObject, false);
}

cb::GameObject* ZTSpwanProp::SpwanOneProp() {
    cb::GameObject* body = cb::GameObject::Find("ExampleCharacter/Capsule");
    if (!body) return nullptr;
    const cb::Prefab* drops[] = {&goPropBow,  &goPropLadder, &goPropValve, &goPropSword,
                                 &goPropClub, &goPropFood1,  &goPropFood2};
    const int k = cb::Random::Range(1, 8);
    const cb::Prefab& chosen = *drops[k - 1];
    if (!chosen) return nullptr;
    return cb::Object::Instantiate(chosen, body->transform->position(), cb::Quaternion::identity());
}
