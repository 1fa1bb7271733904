// UIPanel: alpha and clipping shared by the widgets below a panel.
#include "platform/ui/UIPanel.h"

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace cb {

// Combines a panel with the panels above it by walking up the transforms: alphas multiply, while
// visibility and touch checks must pass at every level. Find begins with the given object itself,
// so the other methods start from the parent; starting from their own object would find the same
// panel again and recurse without end.
UIPanel* UIPanel::Find(const GameObject* object) {
    for (const Transform* t = object ? object->transform : nullptr; t; t = t->parent())
        if (auto* p = t->gameObject->GetComponent<UIPanel>()) return p;
    return nullptr;
}

float UIPanel::finalAlpha() const {
    float a = alpha;
    const Transform* parent = transform->parent();
    // A panel at 0.5 inside another at 0.5 yields 0.25.
    if (UIPanel* above = parent ? Find(parent->gameObject) : nullptr) a *= above->finalAlpha();
    return a;
}

bool UIPanel::IsVisible(Vector3 worldPoint) const {
    if (clipping == UIClipping::Clip) {
        const Vector3 local = transform->InverseTransformPoint(worldPoint);
        // clipRegion's x and y are its centre, not a corner: x 10 with width 100 admits -40 to 60,
        // edges included.
        const float hx = clipRegion.width * 0.5f, hy = clipRegion.height * 0.5f;
        if (local.x < clipRegion.x - hx || local.x > clipRegion.x + hx || local.y < clipRegion.y - hy ||
            local.y > clipRegion.y + hy)
            return false;
    }
    const Transform* parent = transform->parent();
    UIPanel* above = parent ? Find(parent->gameObject) : nullptr;
    return !above || above->IsVisible(worldPoint);
}

bool UIPanel::takesTouches() const {
    if (!isActiveAndEnabled()) return false;
    const Transform* parent = transform->parent();
    UIPanel* above = parent ? Find(parent->gameObject) : nullptr;
    return !above || above->takesTouches();
}

void UIPanel::Register() {
    RegisterEnum<UIClipping>({{"None", UIClipping::None}, {"Clip", UIClipping::Clip}});
    RegisterComponent<UIPanel>("UIPanel")
        .Field("alpha", &UIPanel::alpha)
        .Field("depth", &UIPanel::depth)
        .Field("clipping", &UIPanel::clipping)
        .Field("clipRegion", &UIPanel::clipRegion);
}

}  // namespace cb
