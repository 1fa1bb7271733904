// UIPivot: fractions of the nine reference points.
#include "platform/ui/UIPivot.h"

namespace cb {

// Maps a pivot to fractions of width and height, x growing rightward and y upward, so TopLeft is
// 0, 1 and BottomRight is 1, 0.
Vector2 PivotFraction(UIPivot pivot) {
    switch (pivot) {
        case UIPivot::TopLeft:
            return {0.0f, 1.0f};
        case UIPivot::Top:
            return {0.5f, 1.0f};
        case UIPivot::TopRight:
            return {1.0f, 1.0f};
        case UIPivot::Left:
            return {0.0f, 0.5f};
        case UIPivot::Center:
            return {0.5f, 0.5f};
        case UIPivot::Right:
            return {1.0f, 0.5f};
        case UIPivot::BottomLeft:
            return {0.0f, 0.0f};
        case UIPivot::Bottom:
            return {0.5f, 0.0f};
        case UIPivot::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the named pivots, which counts as the centre.
    return {0.5f, 0.5f};
}

}  // namespace cb
