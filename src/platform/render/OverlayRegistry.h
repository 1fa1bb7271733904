// OverlayRegistry: the renderer's private view of the registered 2D overlays.
#pragma once

#include <vector>

#include "platform/render/Overlay2D.h"

namespace cb {

// In registration order; the renderer sorts a copy by overlayOrder() each frame.
std::vector<Overlay2D*>& RegisteredOverlays();

}  // namespace cb
