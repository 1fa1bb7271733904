// WindowInput: SDL events turned into the engine's Input (mouse as finger 0, keys, axes, text).
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"

namespace cb {

struct WindowInputState {
    SDL_Window* window = nullptr;  // null once the window is gone: nothing is polled
    bool quit = false;
    bool screenshotRequested = false;
    bool leftHeld = false;
    bool lookHeld = false;
    // The platform's text input is on (a text field has the keyboard): printable keys are letters
    // for the field, not the fire, use or jump buttons they stand for otherwise.
    bool typing = false;
    Vector2 lookDelta;  // pixels of right-drag motion this frame
};

// Applies one event to Input and to the window state. Positions are converted from the window's
// top-left points to the drawable's bottom-left pixels.
void ApplyWindowEvent(const SDL_Event& event, WindowInputState& state, int windowWidth, int windowHeight,
                      int drawableWidth, int drawableHeight);

// Sets the movement and look axes from the keys held and the right-drag of this frame.
void UpdateWindowAxes(const WindowInputState& state);

// Polls at the start of each frame, before any behaviour reads Input.
class WindowInputSystem : public EngineSystem {
  public:
    int order() const override { return -100; }
    void Attach(std::shared_ptr<WindowInputState> state) { state_ = std::move(state); }
    void OnFrameStart() override;

  private:
    std::shared_ptr<WindowInputState> state_;
};

}  // namespace cb
