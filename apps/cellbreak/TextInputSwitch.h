// TextInputSwitch: the platform's text input (and input method window) on only while a text field
// of the widget toolkit is selected.
#pragma once

#include <memory>
#include <optional>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"

namespace cb::client {

// The platform side: SDL in the window, a recorder in tests.
class TextInputPlatform {
  public:
    virtual ~TextInputPlatform() = default;
    // False while there is no window to switch (headless, before the window opens).
    virtual bool ready() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Where the input method shows its window: the field's top-left corner in drawable pixels,
    // origin bottom-left (UICamera::textInputCursor()).
    virtual void SetCaret(Vector2 pixels) = 0;
};

// SDL's text input on the window of the current GL context.
std::unique_ptr<TextInputPlatform> MakeSdlTextInput();

// Follows UICamera::textInputActive() at the end of each frame: switches the platform on when a
// field becomes selected (placing the input method at the field), off when none is. Desktop SDL
// starts with text input on, so the first frame with a window switches it off unless a field wants
// it; typed keys then stay keys and no input method window pops up over the game.
class TextInputSwitch : public EngineSystem {
  public:
    explicit TextInputSwitch(std::unique_ptr<TextInputPlatform> platform) : platform_(std::move(platform)) {}
    void OnFrameEnd() override;
    bool on() const { return on_.value_or(false); }

  private:
    std::unique_ptr<TextInputPlatform> platform_;
    std::optional<bool> on_;  // unknown until the platform is first switched
    Vector2 caret_;
};

}  // namespace cb::client
