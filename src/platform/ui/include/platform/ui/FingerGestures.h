// FingerGestures: touch gesture notifications (finger down and up, drag begin, move and end, swipe,
// tap, long press) as static events, recognised from the touches of every frame.
#pragma once

#include <map>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace cb {

enum class SwipeDirection { Right, Left, Up, Down };

// Positions are screen pixels, origin bottom-left. The events are static and outlive scenes;
// subscribers unsubscribe when disabled. They are raised at the start of each frame, before Update,
// while the widget toolkit runs in the world (any root, camera or widget brings it in; so does
// FingerGestures::Install).
class FingerGestures {
  public:
    static inline Event<int, Vector2> OnFingerDown;                // finger, position
    static inline Event<int, Vector2, float> OnFingerUp;           // finger, position, seconds held
    static inline Event<int, Vector2, Vector2> OnFingerDragBegin;  // finger, position, start position
    static inline Event<int, Vector2, Vector2> OnFingerDragMove;   // finger, position, delta
    static inline Event<int, Vector2> OnFingerDragEnd;             // finger, position
    static inline Event<int, Vector2, SwipeDirection, float>
        OnFingerSwipe;                                    // finger, start, direction, pixels/s
    static inline Event<int, Vector2, int> OnFingerTap;   // finger, position, tap count
    static inline Event<int, Vector2> OnFingerLongPress;  // finger, position

    // Makes sure the current world recognises gestures.
    static void Install();
};

// The recogniser itself, fed finger by finger; the widget toolkit feeds it from Input each frame.
class GestureRecognizer {
  public:
    float dragThreshold = 5.0f;       // pixels a finger moves before it drags
    float tapMaxDuration = 0.3f;      // seconds down for a tap
    float multiTapInterval = 0.3f;    // seconds between taps that count together
    float multiTapRadius = 30.0f;     // pixels between taps that count together
    float longPressDuration = 1.0f;   // seconds still for a long press
    float swipeMinDistance = 50.0f;   // pixels
    float swipeMinVelocity = 200.0f;  // pixels per second
    float swipeMaxDuration = 0.5f;    // seconds from down to up

    void Down(int finger, Vector2 position, float now);
    void Move(int finger, Vector2 position, float now);
    // Also raises long presses that came due without a move.
    void Hold(int finger, float now);
    void Up(int finger, Vector2 position, float now);
    void Cancel(int finger);
    bool Tracking(int finger) const { return fingers_.count(finger) != 0; }

  private:
    struct Finger {
        Vector2 start, position;
        float downTime = 0.0f;
        bool dragging = false;
        bool longPressed = false;
    };
    struct LastTap {
        Vector2 position;
        float time = -1e9f;
        int count = 0;
    };
    std::map<int, Finger> fingers_;
    std::map<int, LastTap> taps_;
};

}  // namespace cb
