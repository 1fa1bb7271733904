// The triangles a navigation mesh is built from: boxes, and the scene's static colliders as boxes.
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cb {
namespace {

// Recast takes a triangle's up side from cross(b − a, c − a) (the same formula as Vector3::Cross);
// each face is wound so that side points out of the box, whatever the order of the corners.
void AddFace(NavGeometry& g, const Vector3 c[8], int a, int b, int d, int e, const Vector3& centre) {
    const int base = static_cast<int>(g.vertices.size());
    for (int i : {a, b, d, e}) g.vertices.push_back(c[i]);
    const Vector3 faceCentre = (c[a] + c[b] + c[d] + c[e]) * 0.25f;
    const Vector3 outward = faceCentre - centre;
    const Vector3 normal = Vector3::Cross(c[b] - c[a], c[d] - c[a]);
    const bool flip = Vector3::Dot(normal, outward) < 0.0f;
    const std::array<int, 6> quad =
        flip ? std::array<int, 6>{0, 2, 1, 0, 3, 2} : std::array<int, 6>{0, 1, 2, 0, 2, 3};
    for (int i : quad) g.triangles.push_back(base + i);
}

std::array<Vector3, 8> BoxCorners(const Transform& t, const Vector3& centre, const Vector3& size) {
    std::array<Vector3, 8> c;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{centre.x + size.x * ((i & 1) ? 0.5f : -0.5f),
                            centre.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                            centre.z + size.z * ((i & 4) ? 0.5f : -0.5f)};
        c[static_cast<size_t>(i)] = t.TransformPoint(local);
    }
    return c;
}

// Spheres and capsules as the local boxes around them.
Vector3 LocalBoxSize(const ColliderGeometry& g) {
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            return g.size;
        case ColliderGeometry::Kind::Sphere:
            return Vector3::one() * (2.0f * g.radius);
        case ColliderGeometry::Kind::Capsule: {
            Vector3 s = Vector3::one() * (2.0f * g.radius);
            const float length = g.height > 2.0f * g.radius ? g.height : 2.0f * g.radius;
            (g.direction == 0 ? s.x : g.direction == 2 ? s.z : s.y) = length;
            return s;
        }
    }
    return g.size;
}

bool IsStaticSolid(const Collider& c, int layerMask) {
    if (!c.enabled() || !c.gameObject->activeInHierarchy() || c.isTrigger) return false;
    if ((layerMask & (1 << (c.gameObject->layer & 31))) == 0) return false;
    if (dynamic_cast<const CharacterController*>(&c)) return false;
    const Rigidbody* body = c.attachedRigidbody();
    return body == nullptr || body->isKinematic;
}

}  // namespace

void NavGeometry::AddBox(const Vector3 c[8]) {
    const Vector3 centre = (c[0] + c[7]) * 0.5f;
    AddFace(*this, c, 0, 1, 3, 2, centre);  // z−
    AddFace(*this, c, 4, 5, 7, 6, centre);  // z+
    AddFace(*this, c, 0, 1, 5, 4, centre);  // y−
    AddFace(*this, c, 2, 3, 7, 6, centre);  // y+
    AddFace(*this, c, 0, 2, 6, 4, centre);  // x−
    AddFace(*this, c, 1, 3, 7, 5, centre);  // x+
}

NavGeometry CollectNavGeometry(const World& world, int layerMask) {
    NavGeometry g;
    for (const Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!IsStaticSolid(*c, layerMask)) continue;
        const ColliderGeometry shape = c->geometry();
        const auto corners = BoxCorners(*c->transform, shape.center, LocalBoxSize(shape));
        g.AddBox(corners.data());
    }
    return g;
}

}  // namespace cb
