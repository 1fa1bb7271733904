// Screen: the current world's drawing-surface size.
#include "platform/engine/Screen.h"

#include "WorldState.h"

namespace cb {

// Every getter and setter goes through detail::Current() on each call, so nothing is cached here.
int Screen::width() {
    return detail::Current().screenWidth;
}
int Screen::height() {
    return detail::Current().screenHeight;
}
float Screen::dpi() {
    return detail::Current().dpi;
}

void Screen::SetSize(int width, int height) {
    // One bad value rejects both: SetSize(800, 0) leaves the old width too.
    if (width <= 0 || height <= 0) return;
    detail::Current().screenWidth = width;
    detail::Current().screenHeight = height;
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0.0f) detail::Current().dpi = dpi;
}

}  // namespace cb
