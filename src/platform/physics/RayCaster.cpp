// RayCaster: exact ray tests for the shapes colliders are made of, and a walk of the broadphase
// tree that skips everything behind the nearest hit found so far.
#include "RayCaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cb::detail {
namespace {

// Compared both with a single direction component in SlabEntry and with a squared length in
// RayCapsule.
constexpr float kParallel = 1e-9f;
// Infinity sorts behind every real hit, so it also serves as the starting "best" distance.
constexpr float kNone = std::numeric_limits<float>::infinity();

// Ray against an axis-aligned box [lo, hi]: entry distance, or kNone. `axis` gets the entry face.
float SlabEntry(const btVector3& o, const btVector3& d, const btVector3& lo, const btVector3& hi, int* axis,
                bool* inside) {
    float tNear = -kNone, tFar = kNone;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes, so it misses unless it starts
        // between them; skipping the axis also avoids dividing by almost zero.
        if (std::fabs(d[i]) < kParallel) {
            if (o[i] < lo[i] || o[i] > hi[i]) return kNone;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is in the box once it has entered all the slabs, so the latest entry counts.
        // With box -1..1, origin (-3, -2, 0) and direction (0.8, 0.6, 0), x is entered at 2.5 and
        // y at about 1.67, giving 2.5 through the x face.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0) return kNone;
    }
    if (axis) *axis = nearAxis;
    if (inside) *inside = tNear < 0;
    // An origin inside the box gives 0, so WalkRay still descends into boxes around the ray's
    // start.
    return std::max(tNear, 0.0f);
}

bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, float maxT, float& t,
            btVector3& n) {
    int axis = -1;
    bool inside = false;
    const float entry = SlabEntry(o, d, -half, half, &axis, &inside);
    // kNone needs its own test, because an infinite maxT would let it through the range check.
    if (entry == kNone || inside || entry > maxT || axis < 0) return false;
    t = entry;
    n = btVector3(0, 0, 0);
    // The face that was entered looks against the ray's travel along that axis.
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

// Sphere of radius r at c; the origin inside means no hit.
bool RaySphere(const btVector3& c, float r, const btVector3& o, const btVector3& d, float maxT, float& t,
               btVector3& n) {
    const btVector3 m = o - c;
    const float b = m.dot(d);
    const float k = m.length2() - r * r;
    if (k <= 0) return false;
    if (b > 0) return false;  // outside and pointing away
    // Quarter discriminant of the quadratic, which relies on d being unit length. For r = 1 and an
    // origin 3 in front of the centre, b = -3 and k = 8, so disc = 1 and the hit is at 3 - 1 = 2.
    const float disc = b * b - k;
    if (disc < 0) return false;
    const float hitT = -b - std::sqrt(disc);
    if (hitT < 0 || hitT > maxT) return false;
    t = hitT;
    n = (m + d * hitT) / r;
    return true;
}

bool RayCapsule(float r, float halfHeight, int axis, const btVector3& o, const btVector3& d, float maxT,
                float& t, btVector3& n) {
    // Inside the capsule: distance from the origin to the axis segment below the radius.
    btVector3 onAxis(0, 0, 0);
    onAxis[axis] = std::clamp(float(o[axis]), -halfHeight, halfHeight);
    if ((o - onAxis).length2() <= r * r) return false;

    float best = kNone;
    btVector3 bestN;
    // The side: the infinite cylinder, kept where the hit lies between the two caps.
    btVector3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    const float a = dp.length2();
    // With the axis component removed, a is near zero when the ray runs along the capsule, and
    // then only the caps can be hit.
    if (a > kParallel) {
        const float b = op.dot(dp), c = op.length2() - r * r;
        const float disc = b * b - a * c;
        // An origin within the infinite cylinder (c <= 0) but outside the capsule lies beyond an
        // end, so it can only enter through a cap.
        if (disc >= 0 && c > 0) {
            const float s = (-b - std::sqrt(disc)) / a;
            const float along = float(o[axis] + d[axis] * s);
            if (s >= 0 && s <= maxT && along >= -halfHeight && along <= halfHeight) {
                best = s;
                bestN = (op + dp * s) / r;
            }
        }
    }
    // Whole spheres are tested. The half buried in the cylinder cannot give a false hit, since a
    // ray reaching it has already entered the capsule at a smaller distance.
    for (float end : {-halfHeight, halfHeight}) {
        btVector3 c(0, 0, 0);
        c[axis] = end;
        float s;
        btVector3 sn;
        if (RaySphere(c, r, o, d, std::min(maxT, best), s, sn) && s < best) {
            best = s;
            bestN = sn;
        }
    }
    if (best == kNone) return false;
    t = best;
    n = bestN;
    return true;
}

}  // namespace

bool RayShape(const btCollisionShape& shape, const btTransform& pose, const RayQuery& ray, float maxDistance,
              ShapeHit& hit) {
    const int type = shape.getShapeType();
    if (type == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        bool found = false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            ShapeHit h;
            // Each child is tested on its own, so one that contains the origin is passed over
            // while its siblings can still be hit.
            if (RayShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), ray, maxDistance,
                         h)) {
                // Later children must be at least as near to replace this hit; on an exact tie the
                // later child wins.
                maxDistance = h.distance;
                hit = h;
                hit.child = i;
                found = true;
            }
        }
        return found;
    }
    // Into the shape's own frame, where the primitives are centred and axis-aligned.
    const btTransform inverse = pose.inverse();
    const btVector3 o = inverse * ray.from;
    // Directions are only rotated, not translated. The length stays 1, so distances found in the
    // local frame are valid in the world.
    const btVector3 d = inverse.getBasis() * ray.direction;
    float t = 0;
    btVector3 n;
    bool met = false;
    switch (type) {
        case BOX_SHAPE_PROXYTYPE:
            met = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, maxDistance,
                         t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            met = RaySphere(btVector3(0, 0, 0), float(static_cast<const btSphereShape&>(shape).getRadius()),
                            o, d, maxDistance, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            met = RayCapsule(float(c.getRadius()), float(c.getHalfHeight()), c.getUpAxis(), o, d, maxDistance,
                             t, n);
            break;
        }
        default:
            return false;  // colliders are made of the shapes above only
    }
    if (!met) return false;
    hit.distance = t;
    hit.normal = (pose.getBasis() * n).normalized();
    // A compound caller overwrites this with its own child index.
    hit.child = -1;
    return true;
}

void WalkRay(const btDbvtBroadphase& broadphase, const RayQuery& ray, float& reach,
             const std::function<void(const btCollisionObject&)>& visit) {
    // Kept between calls to reuse its memory. It is shared by all walks on a thread, so `visit`
    // must not start another WalkRay.
    thread_local std::vector<const btDbvtNode*> stack;
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root) continue;
        stack.clear();
        stack.push_back(set.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            const float entry = SlabEntry(ray.from, ray.direction, node->volume.Mins(), node->volume.Maxs(),
                                          nullptr, nullptr);
            // `reach` is read again for each popped node, so a hit reported by `visit` also prunes
            // nodes already on the stack.
            if (entry == kNone || entry > reach) continue;
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                // Only the bounding box was met, and leaves come in no distance order, so `visit`
                // has to do the exact test and keep the nearest hit itself.
                visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
            } else {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
            }
        }
    }
}

}  // namespace cb::detail
