// RaycastHit: what a ray cast reports about the collider it met.
#pragma once

#include "platform/engine/Math.h"

namespace cb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The pointers stay valid until the end of the frame of the query (destruction is deferred).
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the object of `collider`
    Transform* transform = nullptr;    // its transform
    Rigidbody* rigidbody = nullptr;    // the rigid body the collider belongs to, or null
    Vector3 point;                     // where the ray met the surface, in world space
    Vector3 normal;                    // the surface normal there, unit length, facing the ray
    float distance = 0.0f;             // from the ray origin to `point`
};

}  // namespace cb
