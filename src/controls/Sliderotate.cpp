// The swipe look: reads the moving touches on the right of the screen and turns body and pivot.
#include "controls/Sliderotate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"

namespace {

// Turns finger movement into yaw on this object and pitch on the look pivot. Each frame Update
// clears the moved flags, ReadTouches stores the last two positions of up to two fingers, and
// TurnBySwipe adds up their differences and applies the angles. The sensitivity is shared with the
// settings slider through one stored preference.
constexpr const char* kSensitivityKey = "Sensitivity";

// References to one finger's samples and flag, so Feed writes straight into the members of
// whichever finger it is given.
struct SwipeSet {
    float& pre_x;
    float& pre_y;
    float& cur_x;
    float& cur_y;
    bool& rotating;
};

// Four zeros mean that no swipe is under way. The first sample then fills both positions and gives
// a difference of 0, so the view does not jump. A touch at (900, 300) and then (910, 304) gives
// (0, 0) and then (10, 4).
void Feed(SwipeSet set, cb::Vector2 position) {
    if (set.pre_x == 0.0f && set.pre_y == 0.0f && set.cur_x == 0.0f && set.cur_y == 0.0f) {
        set.pre_x = set.cur_x = position.x;
        set.pre_y = set.cur_y = position.y;
    } else {
        set.pre_x = set.cur_x;
        set.pre_y = set.cur_y;
        set.cur_x = position.x;
        set.cur_y = position.y;
    }
    set.rotating = true;
}

}  // namespace

void Sliderotate::Start() {
    if (cb::GameObject* look = cb::GameObject::Find("LookObject")) cameratransform = look->transform;
    if (auto* body = GetComponent<cb::Rigidbody>()) body->freezeRotation = true;
    const float stored = cb::Prefs::GetFloat(kSensitivityKey, kDefaultSensitivity);
    sensitivityX = stored;
    sensitivityY = stored;
}

void Sliderotate::Update() {
    // Cleared before reading, so a finger that rests or has lifted adds nothing this frame.
    isRotating = false;
    isRotating1 = false;
    ReadTouches();
    switch (axes) {
        case RotationAxes::MouseXAndY:
            TurnBySwipe();
            break;
        case RotationAxes::MouseY:
            TurnByMouseY();
            break;
        case RotationAxes::MouseX:
            preX = curX = preY = curY = 0.0f;
            break;
    }
}

void Sliderotate::ReadTouches() {
    const float swipeLeft = kSwipeAreaStart * static_cast<float>(cb::Screen::width());
    const int count = cb::Input::touchCount();
    for (int i = 0; i < count && i < 2; ++i) {
        const cb::Touch touch = cb::Input::GetTouch(i);
        if (touch.phase != cb::TouchPhase::Moved || touch.position.x < swipeLeft) continue;
        if (i == 0)
            Feed({preX, preY, curX, curY, isRotating}, touch.position);
        else
            Feed({preX1, preY1, curX1, curY1, isRotating1}, touch.position);
    }
}

void Sliderotate::TurnBySwipe() {
    float dx = 0.0f;
    float dy = 0.0f;
    if (isRotating) {
        dx = curX - preX;
        dy = curY - preY;
        if (isRotating1) {
            dx += curX1 - preX1;
            dy += curY1 - preY1;
        }
    } else if (isRotating1) {
        dx = curX1 - preX1;
        dy = curY1 - preY1;
    } else {
        // Forgetting the samples once no finger moves makes the next swipe start afresh instead of
        // from the old position.
        preX = curX = preY = curY = 0.0f;
        preX1 = curX1 = preY1 = curY1 = 0.0f;
    }
    // The desktop's right-button drag arrives as look axes rather than touches; it turns the
    // view as a swipe of the same pixel length would.
    dx += cb::Input::GetAxis("Mouse X") * kPixelsPerAxisUnit;
    dy += cb::Input::GetAxis("Mouse Y") * kPixelsPerAxisUnit;
    // A 20-pixel swipe becomes 2, which at a sensitivity of 4 turns the view by 8 degrees.
    dx *= 0.1f;
    dy *= 0.1f;
    // Yaw builds on the object's present angle, while pitch is kept in rotationY so that it can be
    // clamped.
    rotationX = transform->localEulerAngles().y + dx * sensitivityX;
    rotationY = cb::Mathf::Clamp(rotationY + dy * sensitivityY, minimumY, maximumY);
    transform->SetLocalEulerAngles({0.0f, rotationX, 0.0f});
    if (cameratransform) cameratransform->SetLocalEulerAngles({-rotationY, 0.0f, 0.0f});
}

void Sliderotate::TurnByMouseY() {
    rotationY =
        cb::Mathf::Clamp(rotationY + cb::Input::GetAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
    transform->SetLocalEulerAngles({-rotationY, transform->localEulerAngles().y, 0.0f});
}

// A value of 0.5 gives 4, and 0 still gives 1. The mapped result is what is saved, so Start uses
// it without converting again.
void Sliderotate::OnSliderChange(float val) {
    sensitivityX = val * 6.0f + 1.0f;
    sensitivityY = sensitivityX;
    cb::Prefs::SetFloat(kSensitivityKey, sensitivityX);
}
