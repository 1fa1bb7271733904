// A loose prop's body: who simulates it, and a thrown prop's flight until it rests.
#include "round/ZTPropBody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "round/ZTProp.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSynEvent.h"

bool ZTPropBody::WorldIsKeptHere() {
    const ZTRoundSession* session = ZTRoundSession::mInstance;
    if (!session || !session->myPlayerInfo) return true;
    return session->myPlayerInfo->mServerOrClient == ZTServerOrClient::Server;
}

void ZTPropBody::Awake() {
    body_ = GetComponent<cb::Rigidbody>();
    for (cb::Collider* c : GetComponents<cb::Collider>()) {
        if (c->isTrigger && !trigger_) trigger_ = c;
        if (!c->isTrigger && !solid_) solid_ = c;
    }
    madeAt_ = transform->position();
    // Before the first step: a copy made from a world-state line must not fall for one step.
    ApplyRole();
}

void ZTPropBody::BeginFlight(bool announceAtRest) {
    flying_ = true;
    announce_ = announceAtRest;
    slowFor_ = flownFor_ = 0.0f;
    madeAt_ = transform->position();
    // A loose prop lies level (its body does not turn): stand it up from the throw's tilt.
    transform->SetRotation(cb::Quaternion::FromToRotation(transform->up(), cb::Vector3::up()) *
                           transform->rotation());
    if (trigger_) trigger_->SetEnabled(false);
    ApplyRole();
}

void ZTPropBody::ApplyRole() {
    const bool simulated = flying_ || WorldIsKeptHere();
    if (body_ && body_->isKinematic == simulated) body_->isKinematic = !simulated;
    if (solid_ && solid_->enabled() != simulated) solid_->SetEnabled(simulated);
}

void ZTPropBody::FixedUpdate() {
    ApplyRole();
    if (!body_ || body_->isKinematic) return;
    if (transform->position().y < lowestY) {
        transform->SetPosition(madeAt_);
        body_->SetVelocity(cb::Vector3::zero());
    }
    if (flying_) FollowFlight(cb::Time::deltaTime());
}

void ZTPropBody::FollowFlight(float dt) {
    flownFor_ += dt;
    slowFor_ = body_->velocity().magnitude() < restSpeed ? slowFor_ + dt : 0.0f;
    if (slowFor_ >= restTime || flownFor_ >= maxFlightTime) Land();
}

void ZTPropBody::Land() {
    flying_ = false;
    if (trigger_) trigger_->SetEnabled(true);
    ApplyRole();
    if (!announce_) return;
    announce_ = false;
    if (ZTProp* prop = GetComponent<ZTProp>()) ZTSynEvent::GenPropCreateEvent(prop);
}
