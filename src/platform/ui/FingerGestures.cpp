// FingerGestures: the gesture rules, one finger at a time.
#include "platform/ui/FingerGestures.h"

#include <cmath>

#include "platform/ui/UISystem.h"

namespace cb {

// Turns the down, move, hold and up calls of each finger into gesture events. Down starts a record
// in `fingers_`, and calls for a finger without one are ignored. A press becomes a drag or a long
// press, whichever comes first, and never both. Up ends it as a drag, perhaps with a swipe, or as
// a tap if it was short, while `taps_` outlives the press so that later taps can be counted.
void FingerGestures::Install() {
    UISystem::Get();
}

void GestureRecognizer::Down(int finger, Vector2 position, float now) {
    fingers_[finger] = Finger{position, position, now, false, false};
    FingerGestures::OnFingerDown.Raise(finger, position);
}

void GestureRecognizer::Move(int finger, Vector2 position, float now) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    const Vector2 delta = position - f.position;
    f.position = position;
    // Distance is measured from the start, so slow drift adds up. The step that crosses the
    // threshold raises only the begin event.
    if (!f.dragging && !f.longPressed && Vector2::Distance(position, f.start) > dragThreshold) {
        f.dragging = true;
        FingerGestures::OnFingerDragBegin.Raise(finger, position, f.start);
    } else if (f.dragging && (delta.x != 0.0f || delta.y != 0.0f)) {
        FingerGestures::OnFingerDragMove.Raise(finger, position, delta);
    }
    // Runs after the drag test, so a late move past the threshold begins a drag instead of a long
    // press.
    Hold(finger, now);
}

void GestureRecognizer::Hold(int finger, float now) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    if (!f.dragging && !f.longPressed && now - f.downTime >= longPressDuration) {
        f.longPressed = true;
        FingerGestures::OnFingerLongPress.Raise(finger, f.position);
    }
}

void GestureRecognizer::Up(int finger, Vector2 position, float now) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // A release at a new position counts as a last move, which can still begin a drag.
    if (position.x != it->second.position.x || position.y != it->second.position.y)
        Move(finger, position, now);
    // Copied because the erase invalidates the entry.
    const Finger f = it->second;
    fingers_.erase(it);
    const float held = now - f.downTime;
    if (f.dragging) {
        FingerGestures::OnFingerDragEnd.Raise(finger, position);
        const Vector2 travel = position - f.start;
        const float distance = std::sqrt(travel.x * travel.x + travel.y * travel.y);
        // Average speed over the whole press: 300 units in 0.2 s gives 1500. The test avoids
        // dividing by zero.
        const float velocity = held > 0.0f ? distance / held : 0.0f;
        if (distance >= swipeMinDistance && held <= swipeMaxDuration && velocity >= swipeMinVelocity) {
            // The larger axis wins and a tie goes to horizontal: (-40, 30) is Left, (30, 30) is
            // Right.
            const SwipeDirection dir = std::fabs(travel.x) >= std::fabs(travel.y)
                                           ? (travel.x >= 0.0f ? SwipeDirection::Right : SwipeDirection::Left)
                                           : (travel.y >= 0.0f ? SwipeDirection::Up : SwipeDirection::Down);
            FingerGestures::OnFingerSwipe.Raise(finger, f.start, dir, velocity);
        }
    } else if (!f.longPressed && held <= tapMaxDuration) {
        LastTap& last = taps_[finger];
        const bool chained = now - last.time <= multiTapInterval &&
                             Vector2::Distance(position, last.position) <= multiTapRadius;
        last.count = chained ? last.count + 1 : 1;
        last.time = now;
        last.position = position;
        FingerGestures::OnFingerTap.Raise(finger, position, last.count);
    }
    FingerGestures::OnFingerUp.Raise(finger, position, held);
}

// Ends a press without a tap or swipe, at the last known position and with a held time of 0.
void GestureRecognizer::Cancel(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    const Finger f = it->second;
    fingers_.erase(it);
    if (f.dragging) FingerGestures::OnFingerDragEnd.Raise(finger, f.position);
    FingerGestures::OnFingerUp.Raise(finger, f.position, 0.0f);
}

}  // namespace cb
