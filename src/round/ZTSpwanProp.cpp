// The death drop, the start food and the chest boxes' reveal order.
#include "round/ZTSpwanProp.h"

#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "round/ZTPlayer.h"
#include "round/ZTProp.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSceneEffects.h"
#include "round/ZTSynEvent.h"

// Chest boxes already standing in the scene are uncovered one step per call, while loose props are
// created by two routes: one start food placed by the host from Update, and a random drop at the
// character's capsule. Both routes go through SpawnAnnounced, which creates the object and then
// raises the creation event. The step counter and bGenProp carry the progress between calls.
ZTSpwanProp* ZTSpwanProp::mInstance = nullptr;

namespace {
// The first eight boxes come out of order so the early ones are spread over the prison.
constexpr std::array<int, 8> kFirstBoxes = {1, 8, 6, 7, 5, 3, 4, 2};
}  // namespace

// Steps count from 0 and box numbers from 1, with 0 meaning no box: step 1 gives box 8, step 7
// gives box 2, and step 8 onwards gives s + 1, so box 9 comes next.
int ZTSpwanProp::ChestBoxForStep(int s) {
    if (s < 0 || s >= kChestBoxNum) return 0;
    if (s < static_cast<int>(kFirstBoxes.size())) return kFirstBoxes[static_cast<std::size_t>(s)];
    return s + 1;
}

void ZTSpwanProp::GenChestBoxProp() {
    const int n = ChestBoxForStep(m_PropChestBoxReference);
    // The step is used up even when its box is not found, so one absent box cannot hold back the
    // later ones.
    ++m_PropChestBoxReference;
    if (n == 0) return;
    cb::GameObject* box = cb::GameObject::Find("PropBoxs/PropChestBox" + std::to_string(n));
    if (!box) return;
    if (auto* collider = box->GetComponent<cb::BoxCollider>()) collider->SetEnabled(true);
    if (cb::Transform* begin = box->transform->Find("BeginLooking"))
        ZTSetRendererEnabled(begin->gameObject, true);
    if (cb::Transform* end = box->transform->Find("EndLooking")) ZTSetRendererEnabled(end->gameObject, false);
}

void ZTSpwanProp::Start() {
    if (cb::GameObject* player = cb::GameObject::Find("ExampleCharacter"))
        m_ZTPlayer = player->GetComponent<ZTPlayer>();
}

void ZTSpwanProp::Update() {
    if (bGenProp) return;
    const ZTRoundSession* session = ZTRoundSession::mInstance;
    if (!session || !session->myPlayerInfo ||
        session->myPlayerInfo->mServerOrClient != ZTServerOrClient::Server)
        return;
    if (session->mGameRoundTimeRest <= kStartFoodMinRest) return;
    // Set before spawning, so an empty prefab or a failed creation is not tried again every frame.
    bGenProp = true;
    SpawnAnnounced(goPropFood1, getRandomPropPosition());
}

cb::Vector3 ZTSpwanProp::getRandomPropPosition() {
    // The upper bound is exclusive, hence the + 1 to reach the last position.
    const int k = cb::Random::Range(1, kPropPositionNum + 1);
    cb::GameObject* at = cb::GameObject::Find("SpawnPosition/PropPosition/Position" + std::to_string(k));
    // Without the position object the food still appears, at the origin.
    return at ? at->transform->position() : cb::Vector3{0.0f, 0.0f, 0.0f};
}

cb::GameObject* ZTSpwanProp::SpawnAnnounced(const cb::Prefab& made, cb::Vector3 at) {
    if (!made) return nullptr;
    cb::GameObject* obj = cb::Object::Instantiate(made, at, cb::Quaternion::identity());
    if (!obj) return nullptr;
    // On a client the announcement gives this copy up (destroyed at the end of the frame) for a
    // request to the host.
    if (ZTProp* prop = obj->GetComponent<ZTProp>()) ZTSynEvent::GenPropCreateEvent(prop);
    return obj;
}

cb::GameObject* ZTSpwanProp::SpwanOneProp() {
    cb::GameObject* body = cb::GameObject::Find("ExampleCharacter/Capsule");
    if (!body) return nullptr;
    const cb::Prefab* drops[] = {&goPropBow,  &goPropLadder, &goPropValve, &goPropSword,
                                 &goPropClub, &goPropFood1,  &goPropFood2};
    // Range(1, 8) yields 1 to 7, matching the seven entries; 7 picks drops[6], goPropFood2.
    const int k = cb::Random::Range(1, 8);
    return SpawnAnnounced(*drops[k - 1], body->transform->position());
}
