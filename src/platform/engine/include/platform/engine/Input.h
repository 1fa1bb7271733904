// Input: touches, mouse, keys and named axes and buttons of the current world. Everything can be
// injected: the window backend feeds it from device events at frame start, tests and the script
// runner feed it directly. "Down" and "Up" answers last for the frame after the injection.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace cb {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
};

// "a", "space", "return", "escape", "leftshift", "uparrow", "f1", "alpha1" (and "1"), ...
// case-insensitive; nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
  public:
    // Reading (game code).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // A named axis ("Horizontal", "Vertical", "Mouse X", ...); 0 when never set. Axes hold -1..1,
    // except the mouse's movement this frame ("Mouse X", "Mouse Y", "Mouse ScrollWheel"), which is
    // as large as the movement was: a fast flick must turn the view further than a slow one.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static int touchCount();
    // The touch at index (0..touchCount-1); a default Touch when out of range.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Injection (backends, tests, scripts). Each takes effect at once for this frame's readers.
    static void SetKey(KeyCode key, bool down);
    static void PressKey(KeyCode key);  // down for this frame; released at its end (GetKeyUp in the next)
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position);
    // Clamped to -1..1 unless it is one of the mouse-movement axes.
    static void SetAxis(std::string_view axis, float value);
    static bool IsMouseDeltaAxis(std::string_view axis);
    static void SetButton(std::string_view button, bool down);
    // A finger goes down, moves, lifts. Ended and canceled touches stay listed for one frame.
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);
    // Releases every key, button and touch and zeroes the axes.
    static void Reset();
};

}  // namespace cb
