// UIPivot: the nine reference points of a rectangle, used for pivots, anchors and alignment.
#pragma once

#include "platform/engine/Math.h"

namespace cb {

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The point as a fraction of the rectangle from its bottom-left corner: TopLeft is (0, 1).
Vector2 PivotFraction(UIPivot pivot);

}  // namespace cb
