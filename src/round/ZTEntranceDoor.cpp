// The portal's trigger: the local player's enter moves this device into the round proper.
#include "round/ZTEntranceDoor.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "round/ZTRoundSession.h"

void ZTEntranceDoor::OnTriggerEnter(cb::Collider* other) {
    if (!other || !other->gameObject->CompareTag("Player")) return;
    if (ZTRoundSession* session = ZTRoundSession::mInstance) session->SetEntranceDoorState(true);
}
