// The body of a loose prop: simulated where the world is kept, a follower of the world state
// elsewhere, and a thrown prop's flight until it comes to rest.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cb {
class Collider;
class Rigidbody;
}  // namespace cb

// On every loose-prop template, beside its rigid body, its solid collider and its pick-up trigger.
// The host (or a device without a session) simulates the body: a prop falls and rests on the floor.
// Every other device only places the prop where the host's world state says, so its copy is
// kinematic and without a solid collider: it cannot sink between two lines, and it never stands in
// the way of a player walking into it to take it.
class ZTPropBody : public cb::Behaviour {
  public:
    // A flight ends once the prop has moved slower than `restSpeed` (units per second) for
    // `restTime` seconds, or after `maxFlightTime` seconds at the latest (a prop on a slope).
    float restSpeed = 0.05f;
    float restTime = 0.2f;
    float maxFlightTime = 6.0f;
    // A simulated prop that falls below this height has left the map (through a gap, off an
    // edge); it is put back where it was made instead of falling for the rest of the round.
    float lowestY = -30.0f;

    // Thrown on this device: simulated here whatever the device's role, and not to be taken until
    // it rests (it leaves the hand inside the thrower's reach). With `announceAtRest` the world
    // event for it is raised when it comes to rest: a client's request to the host names only a
    // position, and the host is to make the prop where it landed, not where it left the hand.
    void BeginFlight(bool announceAtRest);
    bool inFlight() const { return flying_; }

    // Whether props are simulated on this device (the host, or no session at all).
    static bool WorldIsKeptHere();

    void Awake() override;
    void FixedUpdate() override;

  private:
    void ApplyRole();
    void FollowFlight(float dt);
    void Land();

    cb::Ref<cb::Rigidbody> body_;
    cb::Ref<cb::Collider> solid_;
    cb::Ref<cb::Collider> trigger_;
    cb::Vector3 madeAt_;
    bool flying_ = false;
    bool announce_ = false;
    float slowFor_ = 0.0f;
    float flownFor_ = 0.0f;
};
