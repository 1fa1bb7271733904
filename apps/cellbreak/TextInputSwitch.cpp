// TextInputSwitch: SDL_StartTextInput/SDL_StopTextInput by the toolkit's selected text field.
#include "TextInputSwitch.h"

#include <SDL.h>

#include "platform/ui/UICamera.h"

namespace cb::client {

namespace {
// Switches SDL text input to follow the toolkit's selected field. At each frame end
// TextInputSwitch compares the wanted state with the last one it set and calls the platform only
// on a change, or to move the caret while a field is active.
class SdlTextInput final : public TextInputPlatform {
  public:
    bool ready() const override { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentWindow(); }
    void Start() override { SDL_StartTextInput(); }
    void Stop() override { SDL_StopTextInput(); }
    void SetCaret(Vector2 p) override {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (dw <= 0 || dh <= 0) return;
        // Drawable pixels from the bottom-left to window points from the top-left.
        const float sx = static_cast<float>(ww) / static_cast<float>(dw),
                    sy = static_cast<float>(wh) / static_cast<float>(dh);
        // With a 1280x720 window and a 2560x1440 drawable both scales are 0.5, so (200, 1400)
        // becomes (100, 20) and the height 16.
        SDL_Rect rect{static_cast<int>(p.x * sx), static_cast<int>((static_cast<float>(dh) - p.y) * sy), 1,
                      static_cast<int>(32.0f * sy)};
        SDL_SetTextInputRect(&rect);
    }
};
}  // namespace

std::unique_ptr<TextInputPlatform> MakeSdlTextInput() {
    return std::make_unique<SdlTextInput>();
}

void TextInputSwitch::OnFrameEnd() {
    if (!platform_ || !platform_->ready()) return;
    const bool want = UICamera::textInputActive();
    const Vector2 caret = UICamera::textInputCursor();
    if (want && (on_ != true || caret.x != caret_.x || caret.y != caret_.y)) platform_->SetCaret(caret);
    caret_ = caret;
    // An empty on_ equals neither true nor false, so the first ready frame always switches.
    if (on_ == want) return;
    if (want)
        platform_->Start();
    else
        platform_->Stop();
    on_ = want;
}

}  // namespace cb::client
