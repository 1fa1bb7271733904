// The turn of spinning props and cameras about their local vertical axis.
#include "botbattle/PropsRotation.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

void TurnAboutLocalUp(cb::Transform& t, float degrees) {
    t.SetLocalRotation(t.localRotation() * cb::Quaternion::AngleAxis(degrees, cb::Vector3::up()));
}

}  // namespace

void PropsRotation::Update() {
    TurnAboutLocalUp(*transform, rotateSpeed * cb::Time::deltaTime());
}

void CameraRotation::Update() {
    TurnAboutLocalUp(*transform, rotateSpeed * cb::Time::deltaTime());
}
