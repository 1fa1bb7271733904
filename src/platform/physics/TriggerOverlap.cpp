// TriggerOverlap: whether two Bullet objects overlap, for trigger pairs, without contact points.
#include "TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace cb::detail {

bool ConvexOverlap(const btConvexShape& a, const btTransform& pa, const btConvexShape& b,
                   const btTransform& pb) {
    // Distance works on the shapes without their margins (a sphere is its centre, a capsule its
    // segment); the shapes overlap when those cores touch or lie closer than the two margins.
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = pb.getOrigin() - pa.getOrigin();
    if (!btGjkEpaSolver2::Distance(&a, pa, &b, pb, guess, result)) return true;
    return result.distance < a.getMargin() + b.getMargin();
}

}  // namespace cb::detail
