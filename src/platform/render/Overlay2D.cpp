// Overlay2D: the registry of 2D layers the renderer paints over the cameras.
#include "platform/render/Overlay2D.h"

#include <algorithm>

#include "OverlayRegistry.h"

namespace cb {

std::vector<Overlay2D*>& RegisteredOverlays() {
    static std::vector<Overlay2D*> overlays;
    return overlays;
}

Overlay2D::~Overlay2D() {
    UnregisterOverlay(this);
}

void RegisterOverlay(Overlay2D* overlay) {
    auto& all = RegisteredOverlays();
    if (overlay && std::find(all.begin(), all.end(), overlay) == all.end()) all.push_back(overlay);
}

void UnregisterOverlay(Overlay2D* overlay) {
    auto& all = RegisteredOverlays();
    all.erase(std::remove(all.begin(), all.end(), overlay), all.end());
}

}  // namespace cb
