// UICollider: hit boxes of widget objects.
#include "platform/ui/UICollider.h"

#include <algorithm>
#include <limits>

#include "UIRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace cb {

// Gives an object a rectangular hit area and tells whether a world point falls inside it and at
// what depth, which the camera's raycast uses to choose a target. The area is the explicit size if
// there is one, else the object's own widget, else the union of its child widgets. It is worked
// out anew for each query and so follows changes to the widgets.
UICollider::~UICollider() {
    UIList<UICollider>::Remove(this);
}

void UICollider::OnEnable() {
    gameObject->world().GetOrAddSystem<UISystem>();
    UIList<UICollider>::Add(this);
}

void UICollider::OnDisable() {
    UIList<UICollider>::Remove(this);
}

// The explicit box counts only if both sides are positive: size 100 by 40 around (10, 0) spans x
// -40 to 60 and y -20 to 20.
Rect UICollider::localBox() const {
    if (size.x > 0.0f && size.y > 0.0f)
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    if (auto* w = gameObject->GetComponent<UIWidget>()) return w->localRect();
    // The union of the child widgets, in this object's local space.
    bool any = false;
    Vector3 lo, hi;
    for (UIWidget* w : gameObject->GetComponentsInChildren<UIWidget>()) {
        for (const Vector3& corner : w->worldCorners()) {
            const Vector3 p = transform->InverseTransformPoint(corner);
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        }
    }
    return any ? Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y) : Rect();
}

bool UICollider::ContainsWorldPoint(Vector3 worldPoint) const {
    const Rect box = localBox();
    // The edges count as inside below, so without this check an empty box would still accept a
    // point at its corner.
    if (box.width <= 0.0f || box.height <= 0.0f) return false;
    const Vector3 p = transform->InverseTransformPoint(worldPoint);
    return p.x >= box.xMin() && p.x <= box.xMax() && p.y >= box.yMin() && p.y <= box.yMax();
}

// The object's own widget decides alone; otherwise the highest child depth counts, or 0 when there
// are no widgets.
int UICollider::hitDepth() const {
    if (auto* w = gameObject->GetComponent<UIWidget>()) return w->depth;
    int best = std::numeric_limits<int>::min();
    for (UIWidget* w : gameObject->GetComponentsInChildren<UIWidget>()) best = std::max(best, w->depth);
    return best == std::numeric_limits<int>::min() ? 0 : best;
}

UICollider* UICollider::Ensure(GameObject* object) {
    if (auto* c = object->GetComponent<UICollider>()) return c;
    return object->AddComponent<UICollider>();
}

void UICollider::Register() {
    RegisterComponent<UICollider>("UICollider")
        .Field("center", &UICollider::center)
        .Field("size", &UICollider::size);
}

}  // namespace cb
