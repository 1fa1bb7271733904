// WindowInput: the desktop mapping of keys and mouse to the phone's controls (docs/controls.md).
#include "WindowInput.h"

#include <optional>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/DesktopKeys.h"
#include "platform/render/RenderSettings.h"

namespace cb {

namespace {
// "Mouse X"/"Mouse Y" per pixel of right-drag: the 0.1 that the touch look applies to a finger's
// movement, so a drag with the mouse turns the view as far as the same drag with a finger. The
// engine leaves these axes unclamped, so a fast flick turns as far as it moved.
constexpr float kLookUnitsPerPixel = 0.1f;

// Works on scancodes, which are key positions, so W, A, S and D stay in place on other keyboard
// layouts. The three ranges map by offset and need KeyCode to list its letters, digits 1 to 9 and
// F keys in SDL's order without gaps: the scancode of D is A + 3 and becomes KeyCode::A + 3.
std::optional<KeyCode> KeyOf(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL puts 0 after 9, so it falls outside the range that starts at 1.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        // Both Enter keys give one KeyCode, so code behind Input cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        default:
            return std::nullopt;
    }
}

// The result is -1, 0 or 1. Two keys for the same direction do not add up, and opposite directions
// held together cancel out.
float AxisFromKeys(KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
    float v = 0.0f;
    if (Input::GetKey(plus) || Input::GetKey(plusAlt)) v += 1.0f;
    if (Input::GetKey(minus) || Input::GetKey(minusAlt)) v -= 1.0f;
    return v;
}

Vector2 ToPixels(int x, int y, int ww, int wh, int dw, int dh) {
    // Window points and drawable pixels differ on high-density displays. In an 800x600 window with
    // a 1600x1200 drawable, point (100, 50) becomes (200, 1100) after the y flip. A window size of
    // zero falls back to a scale of 1 instead of dividing by it.
    float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f, sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy);
}
}  // namespace

// Named buttons: the phone's on-screen buttons (docs/controls.md).
const char* DesktopButtonOf(KeyCode key) {
    switch (key) {
        case KeyCode::Space:
            return "Jump";
        case KeyCode::F:
        case KeyCode::LeftControl:
            return "Fire1";
        case KeyCode::E:
            return "Use";
        case KeyCode::C:
            return "Crouch";
        case KeyCode::LeftShift:
            return "Sprint";
        case KeyCode::R:
            return "Reload";
        case KeyCode::Q:
            return "SwitchWeapon";
        case KeyCode::Return:
            return "Submit";
        case KeyCode::Escape:
            return "Cancel";
        // Keys without a button, such as those for movement, still reach Input as plain keys.
        default:
            return nullptr;
    }
}

void ApplyWindowEvent(const SDL_Event& e, WindowInputState& s, int ww, int wh, int dw, int dh) {
    switch (e.type) {
        case SDL_QUIT:
            s.quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so a held key counts as one press and F3 toggles once.
            // Repeated letters for text fields come through SDL_TEXTINPUT instead.
            if (e.key.repeat) break;
            if (auto key = KeyOf(e.key.keysym.scancode)) {
                Input::SetKey(*key, down);
                // Only letters and Space lose their button while typing; Return and Escape still
                // give Submit and Cancel. The key itself is set above in either case.
                const bool printable = (*key >= KeyCode::A && *key <= KeyCode::Z) || *key == KeyCode::Space;
                // A key let go always releases its button, even one pressed before typing began.
                if (const char* button = DesktopButtonOf(*key); button && !(down && s.typing && printable))
                    Input::SetButton(button, down);
            }
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F3)
                RenderSettings::current().showColliders = !RenderSettings::current().showColliders;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F12) s.screenshotRequested = true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = ToPixels(e.button.x, e.button.y, ww, wh, dw, dh);
            Input::SetMousePosition(p);
            // SDL counts left, middle, right, while Input is given left 0 and right 1. The middle
            // button and any extra ones share 2.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::SetMouseButton(button, down);
            if (button == 0) {
                // leftHeld keeps finger 0 paired: a second press without a release begins no new
                // touch, and a stray release ends none.
                if (down && !s.leftHeld) Input::BeginTouch(0, p);
                if (!down && s.leftHeld) Input::EndTouch(0);
                s.leftHeld = down;
            }
            if (button == 1) s.lookHeld = down;
            break;
        }
        case SDL_MOUSEMOTION: {
            Vector2 p = ToPixels(e.motion.x, e.motion.y, ww, wh, dw, dh);
            Input::SetMousePosition(p);
            // Hovering moves the mouse position only; finger 0 exists just while the left button
            // is down.
            if (s.leftHeld) Input::MoveTouch(0, p);
            if (s.lookHeld)
                s.lookDelta += Vector2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::SetAxis("Mouse ScrollWheel", static_cast<float>(e.wheel.y) * 0.1f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Real touch screens: fingers after the mouse's finger 0.
            int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
            // SDL gives finger positions as 0..1 from the top left, so they need the drawable size
            // only: (0.25, 0.25) on 1600x1200 is (400, 900).
            Vector2 p(e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh));
            if (e.type == SDL_FINGERDOWN) Input::BeginTouch(id, p);
            if (e.type == SDL_FINGERMOTION) Input::MoveTouch(id, p);
            if (e.type == SDL_FINGERUP) Input::EndTouch(id);
            break;
        }
        case SDL_TEXTINPUT:
            // SDL has already applied the keyboard layout and dead keys to this text, which
            // scancodes cannot do.
            TypedText::Append(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for size changes made by the program as well as by the user.
            // The drawable size is passed on, the same space as the touch positions.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(dw, dh);
            break;
        default:
            break;
    }
}

void WindowInputSystem::OnFrameStart() {
    // Without a window the axes are not updated either and keep their last values.
    if (!state_ || !state_->window) return;
    WindowInputState& s = *state_;
    // Motion and wheel have no release event, so both are cleared before polling; otherwise the
    // last movement would go on in later frames.
    s.lookDelta = Vector2();
    // Read once, so all events of this frame are judged by the same typing state.
    s.typing = SDL_IsTextInputActive() == SDL_TRUE;
    Input::SetAxis("Mouse ScrollWheel", 0.0f);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        // Sizes are read again for each event, so a resize during polling counts for the
        // conversions after it.
        SDL_GetWindowSize(s.window, &ww, &wh);
        SDL_GL_GetDrawableSize(s.window, &dw, &dh);
        ApplyWindowEvent(e, s, ww, wh, dw, dh);
    }
    // Comes after the queue is empty, because the axes are built from the keys and the drag that
    // the events have just set.
    UpdateWindowAxes(s);
}

void UpdateWindowAxes(const WindowInputState& s) {
    // All four axes are written each time, zero included, so letting go of a key or ending a drag
    // brings them back to rest.
    Input::SetAxis("Horizontal",
                   AxisFromKeys(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow));
    Input::SetAxis("Vertical", AxisFromKeys(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow));
    Input::SetAxis("Mouse X", s.lookDelta.x * kLookUnitsPerPixel);
    Input::SetAxis("Mouse Y", s.lookDelta.y * kLookUnitsPerPixel);
}

}  // namespace cb
