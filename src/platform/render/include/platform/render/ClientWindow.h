// ClientWindow: the game's window (SDL2 + OpenGL) and the real-time frame loop that drives a world.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cb {

class World;

struct WindowOptions {
    std::string title = "Cellbreak";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool hidden = false;  // no visible window (screenshots on a display nobody watches)
    bool vsync = true;
    // Stop after this many frames; 0 runs until the window is closed or the game quits.
    int frames = 0;
    // Written after the last frame (needs `frames`; the frame the game quits in counts as last), as PNG.
    std::string screenshotPath;
    // Called before each frame is stepped (after the window's events were read); false ends the
    // loop (a script that has run to its end, say).
    std::function<bool()> beforeStep;
};

// The windowed loop. Each iteration polls SDL events into the engine's Input (the mouse acts as
// finger 0; keys, wheel and text as docs/controls.md lists), steps the world with the real frame
// time (capped at 0.1 s), presents, and sleeps to hold Application::targetFrameRate(). The world
// gets a RenderSystem drawing with OpenGL (an existing RenderSystem gets the GL backend).
// Returns 0 on a normal end, 1 when the window, the context or the screenshot failed (message on
// stderr).
int RunWindowed(World& world, const WindowOptions& options);

struct RenderFrame;

// A hidden window with the game's GL renderer, for measuring frames (bench/): no loop, no input.
class OffscreenRenderer {
  public:
    // Null with `error` when there is no display or no OpenGL 3.3 / ES 3.0 context.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string* error = nullptr);
    ~OffscreenRenderer();
    // Draws the frame and waits until the GPU has finished it.
    void DrawAndFinish(const RenderFrame& frame);

  private:
    OffscreenRenderer() = default;
    struct State;
    std::unique_ptr<State> state_;
};

// Typed text and editing keys from the window, for text fields. The window appends, a focused
// field takes; texts typed while no field listens are dropped at the end of the frame.
class TypedText {
  public:
    static std::string Take();  // UTF-8 typed since the last call
    static void Append(std::string_view utf8);
    static void Clear();
};

}  // namespace cb
