// Ammunition drops: the 15-second clock, the four drop places, the 30-second life of a pick-up, and
// the pick-up refilling the soldier's gun once.
#include "botbattle/PropLogic.h"

#include <string>

#include "botbattle/FreeRunGun.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

// Drops a pick-up at a random place on a fixed interval, which restarts even when Drop fails, and
// lets BulletProp hand it to the player who touches it.
void PropLogic::Update() {
    mCurTime = cb::Time::time();
    if (mCurTime - mOldTime < kDropEverySeconds) return;
    mOldTime = mCurTime;
    Drop();
}

bool PropLogic::Drop() {
    const int n = cb::Random::Range(1, 5);
    cb::GameObject* place = cb::GameObject::Find("PropBullet/" + std::to_string(n) + "/PropBulletPosition");
    if (!place || !goPropBullet.valid()) return false;
    cb::GameObject* prop =
        cb::Object::Instantiate(goPropBullet, place->transform->position(), place->transform->rotation());
    if (!prop) return false;
    // Schedules the removal at creation, so a pick-up nobody takes needs no clock of its own.
    cb::Object::Destroy(prop, kPickupLifeSeconds);
    return true;
}

void BulletProp::OnTriggerEnter(cb::Collider* other) {
    if (other && other->gameObject->CompareTag("Player")) GiveTo(other->gameObject);
}

bool BulletProp::GiveTo(cb::GameObject* soldier) {
    if (taken || !soldier) return false;
    FreeRunGun* gun = soldier->GetComponentInChildren<FreeRunGun>();
    // A soldier without a gun does not use up the pick-up.
    if (!gun) return false;
    // Set before the refill so that a further trigger contact cannot refill twice from the same
    // pick-up.
    taken = true;
    gun->Refill();
    cb::Object::Destroy(gameObject);
    return true;
}
