// ClientWindow: the SDL window, its GL context and the real-time loop feeding Input and drawing frames.
#include "platform/render/ClientWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "GlBackend.h"
#include "WindowInput.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace cb {

namespace {
// Opens an SDL window with a GL context, visible for the game loop or hidden for offscreen
// drawing, and runs the world in it. Both paths start the video subsystem, create the context,
// then the backend, and must release them in reverse, because GL objects can only be freed while
// their context is current. The loop steps the world, saves any screenshot asked for, swaps
// buffers and sleeps off the rest of the frame. Typed text collects in one process-wide buffer
// until it is taken.
std::string& TypedBuffer() {
    static std::string buffer;
    return buffer;
}

// Owns the window and context and closes them in the order SDL needs, context first. Its
// destructor also quits the video subsystem, so create one only after SDL_InitSubSystem has
// succeeded. Null members, as after a failed CreateContext, are skipped.
struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Asks for desktop GL 3.3 core first, then OpenGL ES 3.0 (phones, some virtual machines).
bool CreateContext(SdlSession& s, const WindowOptions& o, bool& embedded) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // CELLBREAK_GL=es asks for OpenGL ES 3.0 only, to check the phone path on a desktop.
    const char* forced = std::getenv("CELLBREAK_GL");
    bool esOnly = forced && std::string_view(forced) == "es";
    // Up to four attempts, best first: core with 4 samples, core with none, ES with 4, ES with
    // none.
    for (bool es : {false, true}) {
        if (esOnly && !es) continue;
        // Four samples smooth the edges of the world; a display without them gets none.
        for (int samples : {4, 0}) {
            // These must be set before SDL_CreateWindow, which picks the pixel format from them;
            // that is why each attempt makes a new window.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                                es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        o.width, o.height, flags);
            if (!s.window) continue;
            s.context = SDL_GL_CreateContext(s.window);
            if (s.context) {
                embedded = es;
                return true;
            }
            SDL_DestroyWindow(s.window);
            // Cleared so that a failure of the last attempt does not make the session destroy the
            // window twice.
            s.window = nullptr;
        }
    }
    return false;
}

void UpdateScreenSize(SDL_Window* window) {
    int w = 0, h = 0;
    // Asks for the size in pixels, which on a high-DPI display is larger than the window size
    // SDL_CreateWindow was given.
    SDL_GL_GetDrawableSize(window, &w, &h);
    Screen::SetSize(w, h);
}
}  // namespace

std::string TypedText::Take() {
    std::string out;
    // The swap hands over the text and leaves the buffer empty, so the same typing is not
    // delivered twice.
    out.swap(TypedBuffer());
    return out;
}
void TypedText::Append(std::string_view utf8) {
    TypedBuffer().append(utf8);
}
void TypedText::Clear() {
    TypedBuffer().clear();
}

// The backend is declared after the session and so is destroyed before it, while the context still
// exists.
struct OffscreenRenderer::State {
    SdlSession session;
    std::unique_ptr<GlBackend> backend;
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return destroys r, and its session then releases whatever was created
    // so far.
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->state_ = std::make_unique<State>();
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.resizable = false;
    bool embedded = false;
    if (!CreateContext(r->state_->session, o, embedded)) {
        if (error) *error = std::string("no OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    // Nothing is shown, so there is no display refresh to wait for.
    SDL_GL_SetSwapInterval(0);
    r->state_->backend = GlBackend::Create(embedded, error);
    if (!r->state_->backend) return nullptr;
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    if (state_) state_->backend.reset();  // GL objects go while the context is still current
}

void OffscreenRenderer::DrawAndFinish(const RenderFrame& frame) {
    state_->backend->Present(frame);
    state_->backend->Finish();
}

int RunWindowed(World& world, const WindowOptions& options) {
    // Has to be set before events arrive, or SDL would also report each touch as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches stay touches; the mouse is finger 0
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cellbreak: no display: %s\n", SDL_GetError());
        return 1;
    }
    SdlSession session;
    bool embedded = false;
    if (!CreateContext(session, options, embedded)) {
        std::fprintf(stderr, "cellbreak: cannot open an OpenGL 3.3 or ES 3.0 window: %s\n", SDL_GetError());
        return 1;
    }
    // A screenshot path turns on fixed steps: every frame advances 1/fps whatever the clock says,
    // and vsync and the sleep are off, so a given frame count means the same game time on any
    // machine.
    const bool fixedStep = !options.screenshotPath.empty();
    SDL_GL_SetSwapInterval(options.vsync && !fixedStep ? 1 : 0);
    std::string error;
    auto backend = GlBackend::Create(embedded, &error);
    if (!backend) {
        std::fprintf(stderr, "cellbreak: %s\n", error.c_str());
        return 1;
    }
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    Log::Info("render: " + backend->rendererName() + ", " + std::to_string(samples) + " samples per pixel");
    world.MakeCurrent();
    RenderSystem* render = world.GetSystem<RenderSystem>();
    // Reuses a render system the world already has; either way render is non-null from here on, as
    // the loop and the teardown rely on.
    if (render)
        render->SetBackend(std::move(backend));
    else
        render = &world.AddSystem<RenderSystem>(std::move(backend));
    auto input = std::make_shared<WindowInputState>();
    input->window = session.window;
    world.GetOrAddSystem<WindowInputSystem>().Attach(input);
    UpdateScreenSize(session.window);
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(session.window), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0.0f)
        Screen::SetDpi(dpi);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int status = 0;
    for (int frame = 0; !input->quit && !Application::quitRequested(); ++frame) {
        // The fallback of 60 only sets the step length; the sleep below tests the target itself,
        // so with no target there is no sleep.
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        auto now = Clock::now();
        // The first frame has no earlier time to measure from and takes 1/fps. Later ones are
        // capped, so a 2 second stall advances the game by 0.1 seconds instead of one huge step.
        float dt = fixedStep || frame == 0 ? 1.0f / static_cast<float>(fps)
                                           : std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        // Leaves before the step, so no screenshot is written for this frame; the teardown below
        // still runs and the status stays as it was.
        if (options.beforeStep && !options.beforeStep()) break;
        world.Step(dt);
        // A game that quits during this frame (its quit button, a practice round's end) ends the
        // loop too: the picture asked for is of that frame rather than never written.
        bool lastFrame = (options.frames > 0 && frame + 1 >= options.frames) || Application::quitRequested();
        if (lastFrame && !options.screenshotPath.empty() &&
            !render->SaveScreenshot(options.screenshotPath, &error)) {
            std::fprintf(stderr, "cellbreak: screenshot failed: %s\n", error.c_str());
            // Only the exit status changes; the loop still ends normally so that the teardown
            // runs.
            status = 1;
        }
        if (input->screenshotRequested) {
            input->screenshotRequested = false;
            std::string path = "cellbreak-" + std::to_string(frame) + ".png";
            if (render->SaveScreenshot(path, &error)) std::printf("cellbreak: saved %s\n", path.c_str());
        }
        SDL_GL_SwapWindow(session.window);
        if (lastFrame) break;
        if (!fixedStep && Application::targetFrameRate() > 0) {
            auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(fps));
            // Counts from the start of the frame, including the step and the swap: at 30 fps, 12
            // ms of work leaves about 21 ms to sleep.
            auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    input->window = nullptr;      // the system outlives the window; it stops polling now
    render->SetBackend(nullptr);  // GL objects go while the context is still current
    Input::Reset();
    return status;
}

}  // namespace cb
