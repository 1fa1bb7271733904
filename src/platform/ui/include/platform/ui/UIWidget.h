// UIWidget: a rectangle of the interface with a pivot, a size, a depth, a colour and an anchor;
// the base of labels, sprites and pictures.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIPivot.h"

namespace cb {

class DrawList2D;
class UIPanel;

// Where an anchored widget sits: its transform is placed on that point of the anchor target (the
// target object's widget, or the screen when there is no target), plus `anchorOffset` virtual units.
enum class UIAnchorSide {
    None,
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class UIWidget : public Behaviour {
  public:
    UIWidget();
    ~UIWidget() override;

    // Size in virtual units (before the transform's scale) and the point of the rectangle that
    // sits on the transform's position.
    float width = 100.0f;
    float height = 100.0f;
    UIPivot pivot = UIPivot::Center;
    // Draw order within a panel: higher depth is drawn later (on top) and is hit first.
    int depth = 0;
    Color color = Color::white();

    UIAnchorSide anchorSide = UIAnchorSide::None;
    Ref<GameObject> anchorTarget;
    Vector2 anchorOffset;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // alpha times the alpha of every widget and panel above it.
    float finalAlpha() const;

    // The rectangle in the transform's local units: x, y of the bottom-left corner, width, height.
    Rect localRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;
    UIPanel* panel() const;

    // Notes that something drawn changed; counts changes so tools and tests can see redraws.
    void MarkAsChanged() { ++changeCount_; }
    std::uint64_t changeCount() const { return changeCount_; }

    // Places an anchored widget now. The event system calls it when the widget starts and when
    // the screen size changes; game code calls it after moving an anchor target.
    void ApplyAnchor();

    // Draws into a list whose rectangle `screenRect` (pixels, top-left origin) this widget covers.
    virtual void Draw(DrawList2D& list, const Rect& screenRect, float finalAlpha, float pixelsPerUnit);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    std::uint64_t order() const { return order_; }

    static void RegisterFields();  // registers "UIWidget" (a plain coloured rectangle)

  protected:
    // Subclasses register their own type with these fields too.
    template <class T, class Builder>
    static Builder& AddWidgetFields(Builder& b) {
        // Explicit field types: a member of the base converts to one of T only without deduction.
        return b.template Field<float>("width", &T::width)
            .template Field<float>("height", &T::height)
            .template Field<UIPivot>("pivot", &T::pivot)
            .template Field<int>("depth", &T::depth)
            .template Field<Color>("color", &T::color)
            .template Field<UIAnchorSide>("anchorSide", &T::anchorSide)
            .template Field<Ref<GameObject>>("anchorTarget", &T::anchorTarget)
            .template Field<Vector2>("anchorOffset", &T::anchorOffset);
    }

  private:
    std::uint64_t changeCount_ = 0;
    std::uint64_t order_ = 0;
};

}  // namespace cb
