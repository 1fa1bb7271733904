// The desktop mapping of SDL events onto the engine's Input: the mouse as finger 0, keys as axes and
// buttons, right-drag as look, touch-screen fingers, text, quitting and the collider view key.
#include <gtest/gtest.h>

#include "WindowInput.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/render/ClientWindow.h"
#include "platform/render/RenderSettings.h"

namespace cb {
namespace {

// Feeds hand-made SDL events to ApplyWindowEvent without opening a window, and reads the outcome
// back from the engine's Input. The state member carries what outlasts a single event, such as
// typing mode and the quit and screenshot requests. Buttons and touches change as the event is
// applied, while the axes are read after UpdateWindowAxes has run. Calls to world.Step separate
// one frame from the next.
class WindowEvents : public ::testing::Test {
  protected:
    // The setting is global and the F3 test turns it on, so it is put back for the tests that
    // follow.
    void TearDown() override { RenderSettings::current().showColliders = false; }
    // The first size pair is the window in points, the second the drawable in pixels; they differ
    // on high-density displays.
    void Apply(const SDL_Event& e, int ww = 800, int wh = 600, int dw = 800, int dh = 600) {
        ApplyWindowEvent(e, state, ww, wh, dw, dh);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the event type may be filled
        // in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        // A scancode names the key's place on the keyboard, not the letter it types.
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    World world;
    WindowInputState state;
};

TEST_F(WindowEvents, LeftMouseIsFingerZeroWithABottomLeftOrigin) {
    Apply(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL counts y from the top and Input from the bottom: 600 - 50 = 550.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 550));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().y, 550.0f);
    world.Step(0.02f);
    Apply(Mouse(SDL_MOUSEMOTION, 300, 150));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 450));
    world.Step(0.02f);
    Apply(Mouse(SDL_MOUSEBUTTONUP, 300, 150));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is still readable in the frame of the release; this step takes it away.
    world.Step(0.02f);
    Apply(Mouse(SDL_MOUSEMOTION, 10, 10));
    world.Step(0.02f);
    EXPECT_EQ(Input::touchCount(), 0) << "moving without a button is no touch";
}

TEST_F(WindowEvents, HighDensityWindowsMapPointsToDrawablePixels) {
    Apply(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), 400, 300, 800, 600);
    // The drawable is twice the window size, so (100, 50) becomes (200, 100), and the flip gives
    // 600 - 100 = 500.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 500));
}

TEST_F(WindowEvents, KeysDriveTheMovementAxesAndNamedButtons) {
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    // Turns the keys now held into axis values; without this call the axes would not yet show the
    // presses above.
    UpdateWindowAxes(state);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::GetButton("Jump"));
    // D is still held from above, so the horizontal axis has to come out as 1 - 1 = 0.
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));  // left and right together cancel
    Apply(Key(SDL_KEYUP, SDL_SCANCODE_W));
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    UpdateWindowAxes(state);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    Apply(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    EXPECT_FALSE(Input::GetButton("Jump"));
    for (auto [code, button] : {std::pair{SDL_SCANCODE_E, "Use"},
                                {SDL_SCANCODE_F, "Fire1"},
                                {SDL_SCANCODE_C, "Crouch"},
                                {SDL_SCANCODE_ESCAPE, "Cancel"}}) {
        Apply(Key(SDL_KEYDOWN, code));
        EXPECT_TRUE(Input::GetButton(button)) << button;
    }
}

TEST_F(WindowEvents, WhileTextIsTypedLettersAreNoButtonsButReturnAndEscapeStillAre) {
    state.typing = true;
    for (auto [code, button] :
         {std::pair{SDL_SCANCODE_F, "Fire1"}, {SDL_SCANCODE_E, "Use"}, {SDL_SCANCODE_SPACE, "Jump"}}) {
        Apply(Key(SDL_KEYDOWN, code));
        EXPECT_FALSE(Input::GetButton(button)) << button << " from a typed letter";
        Apply(Key(SDL_KEYUP, code));
    }
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    EXPECT_TRUE(Input::GetButton("Submit"));
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    // A fire key held from before the typing began is still let go.
    state.typing = false;
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
    state.typing = true;
    // Typing holds back presses, not releases. Were this release dropped too, Fire1 would stay
    // down with no key held.
    Apply(Key(SDL_KEYUP, SDL_SCANCODE_LCTRL));
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(WindowEvents, RightDragLooksAndRepeatsAreIgnored) {
    Apply(Mouse(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_RIGHT));
    SDL_Event move = Mouse(SDL_MOUSEMOTION, 410, 295);
    move.motion.xrel = 10;
    move.motion.yrel = -5;
    Apply(move);
    Apply(move);  // two moves in one frame add up
    UpdateWindowAxes(state);
    // Two moves of 10 pixels make 20, and 2.0 means 0.1 per pixel.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    // SDL's y grows downwards, so the two moves of -5 give +1.0 after the sign is turned.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f) << "dragging up looks up";
    SDL_Event flick = Mouse(SDL_MOUSEMOTION, 700, 295);
    flick.motion.xrel = 290;
    Apply(flick);
    UpdateWindowAxes(state);
    // No world.Step has run since the first moves, so their 20 pixels still count: (20 + 290) *
    // 0.1 = 31.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 31.0f) << "a fast flick is not cut off at one unit";
    EXPECT_EQ(Input::touchCount(), 0) << "the right button is no finger";

    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_F3));
    // Marked as a key repeat; if it toggled as well, the setting would be false again.
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_F3, true));
    EXPECT_TRUE(RenderSettings::current().showColliders) << "a held key toggles once";
    Apply(Key(SDL_KEYDOWN, SDL_SCANCODE_F12));
    EXPECT_TRUE(state.screenshotRequested);
}

TEST_F(WindowEvents, TouchScreenFingersTextAndQuit) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 0;
    // SDL gives finger positions as fractions of the window: 0.25 * 800 = 200 across, and 600 -
    // 0.25 * 600 = 450 up from the bottom.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    Apply(finger);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "finger 0 belongs to the mouse";
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));

    // Typed text is kept outside the fixture, so anything left by an earlier test is dropped
    // first.
    TypedText::Clear();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xC3\xA9");
    Apply(text);
    // The last two bytes are one UTF-8 character, and they must arrive unchanged.
    EXPECT_EQ(TypedText::Take(), "h\xC3\xA9");
    // Taking the text also empties it, so a second call gets nothing.
    EXPECT_EQ(TypedText::Take(), "");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Apply(quit);
    EXPECT_TRUE(state.quit);
}

}  // namespace
}  // namespace cb
