// The minimap camera: placed behind and above its target at start, then following the target's
// heading and height with damping after every frame's updates.
#include "botbattle/MiniMap.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

// Keeps a camera on a target: Start sets the first pose and raises started_, then LateUpdate moves
// the camera through either Follow or Orbit, and does nothing unless started_ is set and the
// target is alive.
void MiniMap::Start() {
    cb::Transform* followed = target.get();
    if (!followed) {
        cb::Log::Warning(kNoTargetWarning);
        return;
    }
    started_ = true;
    transform->SetPosition(followed->position() + cb::Vector3{0.0f, height, -walkDistance});
    transform->LookAt(followed->position());
}

void MiniMap::LateUpdate() {
    cb::Transform* followed = target.get();
    if (!started_ || !followed) return;
    if (manualOrbit)
        Orbit(*followed);
    else
        Follow(*followed);
}

void MiniMap::Follow(const cb::Transform& followed) {
    const float dt = cb::Time::deltaTime();
    const float wantedYaw = followed.eulerAngles().y;
    const float currentYaw = transform->eulerAngles().y;
    // DeltaAngle gives the shorter signed turn, so from 350 to 10 degrees the camera turns by +20,
    // not -340. With a damping of 3 and a frame of 0.02 s it makes 0.06 of that, 1.2 degrees. The
    // clamp keeps a long frame from overshooting.
    const float yaw = currentYaw + cb::Mathf::DeltaAngle(currentYaw, wantedYaw) *
                                       cb::Mathf::Clamp(rotationDamping * dt, 0.0f, 1.0f);
    const float currentHeight = transform->position().y;
    const float wantedHeight = followed.position().y + height;
    const float y =
        cb::Mathf::Lerp(currentHeight, wantedHeight, cb::Mathf::Clamp(heightDamping * dt, 0.0f, 1.0f));
    cb::Vector3 position =
        followed.position() - cb::Quaternion::Euler(0.0f, yaw, 0.0f) * cb::Vector3::forward() * walkDistance;
    // Replaces the target's own height with the damped one; LookAt comes after the move because it
    // aims from the new position.
    position.y = y;
    transform->SetPosition(position);
    transform->LookAt(followed.position());
}

void MiniMap::Orbit(const cb::Transform& followed) {
    _x += cb::Input::GetAxis("Mouse X") * xSpeed * 0.02f;
    _y -= cb::Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    // One rotation turns both the camera and its offset, so the target stays straight ahead
    // without a LookAt.
    const cb::Quaternion rotation = cb::Quaternion::Euler(_y, _x, 0.0f);
    transform->SetRotation(rotation);
    transform->SetPosition(followed.position() + rotation * cb::Vector3{0.0f, 0.0f, -walkDistance});
}
