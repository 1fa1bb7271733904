// Picking up a loose prop and its spin.
#include "round/ZTProp.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSceneEffects.h"
#include "round/ZTSynEvent.h"

namespace {
bool LocalDeviceIsHost() {
    const ZTRoundSession* session = ZTRoundSession::mInstance;
    return session && session->myPlayerInfo &&
           session->myPlayerInfo->mServerOrClient == ZTServerOrClient::Server;
}
}  // namespace

void ZTProp::OnTriggerEnter(cb::Collider* other) {
    if (!other || m_Propstate != ZTPropState::PropInGround) return;
    cb::GameObject* taker = other->gameObject;
    if (!taker->CompareTag("Player")) return;
    // Taken on this device: a second touch before the host's next world state must not ask again.
    m_Propstate = ZTPropState::PropInPlayer;
    if (LocalDeviceIsHost()) {
        ZTPlayer* player = taker->GetComponent<ZTPlayer>();
        if (!player) player = taker->GetComponentInParent<ZTPlayer>();
        if (player) player->PickUpOneProp(std::to_string(static_cast<int>(m_Proptype)));
    }
    ZTSynEvent::GenPropDestroyEvent(this);
    ZTPlayClipOnce(gameObject, m_EatPropVoice);
}

void ZTPropRotate::Update() {
    transform->Rotate(cb::Vector3::up() * (rotateSpeed * cb::Time::deltaTime()), cb::Transform::Space::World);
}
