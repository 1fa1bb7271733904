// UIWidget: geometry, alpha chain and anchoring shared by every drawn widget.
#include "platform/ui/UIWidget.h"

#include <algorithm>

#include "UIRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"

namespace cb {

std::uint64_t NextWidgetOrder() {
    static std::uint64_t next = 1;
    return next++;
}

UIWidget::UIWidget() = default;
UIWidget::~UIWidget() {
    UIList<UIWidget>::Remove(this);
}

void UIWidget::OnEnable() {
    gameObject->world().GetOrAddSystem<UISystem>();
    order_ = NextWidgetOrder();
    UIList<UIWidget>::Add(this);
    MarkAsChanged();
}

void UIWidget::OnDisable() {
    UIList<UIWidget>::Remove(this);
}

void UIWidget::Start() {
    if (anchorSide != UIAnchorSide::None) ApplyAnchor();
}

float UIWidget::finalAlpha() const {
    float a = color.a;
    if (auto* own = gameObject->GetComponent<UIPanel>()) return a * own->finalAlpha();
    for (const Transform* t = transform->parent(); t; t = t->parent()) {
        if (auto* w = t->gameObject->GetComponent<UIWidget>()) return a * w->finalAlpha();
        if (auto* p = t->gameObject->GetComponent<UIPanel>()) return a * p->finalAlpha();
    }
    return a;
}

Rect UIWidget::localRect() const {
    const Vector2 f = PivotFraction(pivot);
    return {-f.x * width, -f.y * height, width, height};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    const Rect r = localRect();
    return {transform->TransformPoint({r.xMin(), r.yMin(), 0.0f}),
            transform->TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            transform->TransformPoint({r.xMax(), r.yMax(), 0.0f}),
            transform->TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

UIPanel* UIWidget::panel() const {
    return UIPanel::Find(gameObject);
}

namespace {

Vector2 SideFraction(UIAnchorSide side) {
    switch (side) {
        case UIAnchorSide::TopLeft:
            return PivotFraction(UIPivot::TopLeft);
        case UIAnchorSide::Top:
            return PivotFraction(UIPivot::Top);
        case UIAnchorSide::TopRight:
            return PivotFraction(UIPivot::TopRight);
        case UIAnchorSide::Left:
            return PivotFraction(UIPivot::Left);
        case UIAnchorSide::Right:
            return PivotFraction(UIPivot::Right);
        case UIAnchorSide::BottomLeft:
            return PivotFraction(UIPivot::BottomLeft);
        case UIAnchorSide::Bottom:
            return PivotFraction(UIPivot::Bottom);
        case UIAnchorSide::BottomRight:
            return PivotFraction(UIPivot::BottomRight);
        default:
            return PivotFraction(UIPivot::Center);
    }
}

// The world rectangle (min corner, max corner) of what the widget is anchored to.
std::pair<Vector3, Vector3> AnchorBounds(const UIWidget& widget) {
    if (widget.anchorTarget) {
        if (auto* target = widget.anchorTarget->GetComponent<UIWidget>()) {
            const auto c = target->worldCorners();
            return {Vector3::Min(c[0], c[2]), Vector3::Max(c[0], c[2])};
        }
        const Vector3 p = widget.anchorTarget->transform->position();
        return {p, p};
    }
    // The screen as the camera that shows this widget sees it.
    UICamera* seer = nullptr;
    for (UICamera* cam : UICamera::All())
        if (cam->Sees(*widget.gameObject)) seer = cam;
    const float worldPerPixel = 2.0f / static_cast<float>(std::max(1, Screen::height()));
    const Vector3 centre = seer ? seer->transform->position() : Vector3::zero();
    const Rect px =
        seer ? seer->pixelRect()
             : Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector3 half{px.width * 0.5f * worldPerPixel, px.height * 0.5f * worldPerPixel, 0.0f};
    return {centre - half, centre + half};
}

}  // namespace

void UIWidget::ApplyAnchor() {
    if (anchorSide == UIAnchorSide::None) return;
    const auto [lo, hi] = AnchorBounds(*this);
    const Vector2 f = SideFraction(anchorSide);
    const Vector3 parentScale = transform->parent() ? transform->parent()->lossyScale() : Vector3::one();
    Vector3 world{lo.x + (hi.x - lo.x) * f.x + anchorOffset.x * parentScale.x,
                  lo.y + (hi.y - lo.y) * f.y + anchorOffset.y * parentScale.y, transform->position().z};
    transform->SetPosition(world);
}

void UIWidget::Draw(DrawList2D&, const Rect&, float, float) {}

void UIWidget::RegisterFields() {
    RegisterEnum<UIPivot>({{"TopLeft", UIPivot::TopLeft},
                           {"Top", UIPivot::Top},
                           {"TopRight", UIPivot::TopRight},
                           {"Left", UIPivot::Left},
                           {"Center", UIPivot::Center},
                           {"Right", UIPivot::Right},
                           {"BottomLeft", UIPivot::BottomLeft},
                           {"Bottom", UIPivot::Bottom},
                           {"BottomRight", UIPivot::BottomRight}});
    RegisterEnum<UIAnchorSide>({{"None", UIAnchorSide::None},
                                {"TopLeft", UIAnchorSide::TopLeft},
                                {"Top", UIAnchorSide::Top},
                                {"TopRight", UIAnchorSide::TopRight},
                                {"Left", UIAnchorSide::Left},
                                {"Center", UIAnchorSide::Center},
                                {"Right", UIAnchorSide::Right},
                                {"BottomLeft", UIAnchorSide::BottomLeft},
                                {"Bottom", UIAnchorSide::Bottom},
                                {"BottomRight", UIAnchorSide::BottomRight}});
    auto b = RegisterComponent<UIWidget>("UIWidget");
    AddWidgetFields<UIWidget>(b);
}

}  // namespace cb
