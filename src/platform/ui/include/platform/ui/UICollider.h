// UICollider: the hit box that makes a widget object receive touches.
#pragma once

#include "platform/engine/Behaviour.h"

namespace cb {

class UIWidget;

// Only objects with an enabled collider, active in hierarchy, receive presses, clicks and drags.
// The box is `size` around `center` (local units) when size is set; otherwise the rectangle of the
// object's own widget; otherwise the bounds of the widgets below the object.
class UICollider : public Behaviour {
  public:
    Vector2 center;
    Vector2 size;

    // The box in local units (x, y of the bottom-left corner, width, height); empty when nothing
    // gives it a size.
    Rect localBox() const;
    bool ContainsWorldPoint(Vector3 worldPoint) const;
    // Depth used to pick the topmost of several hits: the object's widget depth, else the highest
    // depth among the widgets below it.
    int hitDepth() const;

    ~UICollider() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register();

    // The object's collider, added when it has none: every widget that reacts to touches needs one.
    static UICollider* Ensure(GameObject* object);
};

}  // namespace cb
