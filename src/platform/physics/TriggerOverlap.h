// TriggerOverlap: whether two Bullet objects overlap, for trigger pairs, without contact points.
#pragma once

#include <btBulletCollisionCommon.h>

namespace cb::detail {

// Calls `touch(childA, childB)` for each pair of child shapes of the two objects that overlap
// (child -1 for an object that is not a compound). Only a yes or no per pair is computed: no
// penetration depth, which is most of the cost of contacts with deep overlaps such as a pick-up
// sphere sunk in the floor.
template <class Touch>
void ForEachOverlap(const btCollisionObject& a, const btCollisionObject& b, Touch touch);

bool ConvexOverlap(const btConvexShape& a, const btTransform& pa, const btConvexShape& b,
                   const btTransform& pb);

template <class Visit>
void ForEachConvex(const btCollisionObject& object, Visit visit) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (child->isConvex())
                visit(static_cast<const btConvexShape&>(*child),
                      object.getWorldTransform() * compound->getChildTransform(i), i);
        }
    } else if (shape->isConvex()) {
        visit(static_cast<const btConvexShape&>(*shape), object.getWorldTransform(), -1);
    }
}

template <class Touch>
void ForEachOverlap(const btCollisionObject& a, const btCollisionObject& b, Touch touch) {
    ForEachConvex(a, [&](const btConvexShape& sa, const btTransform& ta, int ia) {
        ForEachConvex(b, [&](const btConvexShape& sb, const btTransform& tb, int ib) {
            if (ConvexOverlap(sa, ta, sb, tb)) touch(ia, ib);
        });
    });
}

}  // namespace cb::detail
