// Overlay2D: a layer of 2D drawing (the widget interface, debug views) painted over the 3D cameras.
#pragma once

namespace cb {

class DrawList2D;

// Overlays draw in ascending `overlayOrder()` after every camera of the frame, and before the
// immediate-mode GUI, which stays on top. An overlay registers itself while it should be drawn;
// the renderer never owns it.
class Overlay2D {
  public:
    virtual ~Overlay2D();
    virtual int overlayOrder() const { return 0; }
    virtual void DrawOverlay(DrawList2D& list) = 0;
};

void RegisterOverlay(Overlay2D* overlay);
void UnregisterOverlay(Overlay2D* overlay);  // safe to call when not registered

}  // namespace cb
