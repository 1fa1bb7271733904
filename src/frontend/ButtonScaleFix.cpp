// ButtonScaleFix: keeps a button's proportions under a stretched grandparent.
#include "frontend/ButtonScaleFix.h"

#include "platform/engine/Transform.h"

void ButtonScaleFix::Update() {
    cb::Transform* parent = transform->parent();
    cb::Transform* grand = parent ? parent->parent() : nullptr;
    if (!grand) return;
    const cb::Vector3 g = grand->localScale();
    if (g.x == 0.0f) return;
    cb::Vector3 s = transform->localScale();
    s.x = g.y * s.y / g.x;
    transform->SetLocalScale(s);
}
