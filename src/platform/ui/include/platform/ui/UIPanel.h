// UIPanel: a group of widgets with a shared alpha, a depth that orders it among panels, and an
// optional clip region.
#pragma once

#include "platform/engine/Behaviour.h"

namespace cb {

enum class UIClipping { None, Clip };

class UIPanel : public Behaviour {
  public:
    // Multiplies the alpha of every widget below (panels below a panel multiply again).
    float alpha = 1.0f;
    // Panels draw in ascending depth; widgets of a higher panel are above all widgets of a lower one.
    int depth = 0;
    UIClipping clipping = UIClipping::None;
    // With clipping: the visible region in the panel's local units, centre (x, y) and size.
    Rect clipRegion{0.0f, 0.0f, 100.0f, 100.0f};

    // alpha of this panel times that of the panels above it.
    float finalAlpha() const;
    // The nearest panel at or above an object, or null.
    static UIPanel* Find(const GameObject* object);
    // Whether a world point lies in the clip region (always, without clipping) of this panel and
    // of every clipping panel above it.
    bool IsVisible(Vector3 worldPoint) const;
    // A disabled panel (or one below a disabled panel) neither draws its widgets nor lets them
    // take touches.
    bool takesTouches() const;

    static void Register();
};

}  // namespace cb
