// Screen: the size of the drawing surface in pixels (the window, or a set size when headless).
#pragma once

namespace cb {

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    // The renderer sets it from the window; headless runs and tests set it themselves.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace cb
