// Transform: world pose through the parents, hierarchy changes and path lookup.
#include "platform/engine/Transform.h"

#include <algorithm>

#include "WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace cb {

namespace {
float SafeDiv(float a, float b) {
    // An axis scaled to 0 has lost its coordinate, so the inverse answers 0 there instead of
    // infinity or NaN.
    return b != 0.0f ? a / b : 0.0f;
}
Vector3 SafeDiv(Vector3 a, Vector3 b) {
    return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
}  // namespace

Transform::Transform(GameObject* owner) : Component(owner, this) {}
Transform::~Transform() = default;

Vector3 Transform::position() const {
    // localPosition_ is a point in the parent's space, so only the ancestors' poses apply; this
    // object's own rotation and scale play no part.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local part is the parent's inverse times q.
    // Normalizing keeps rounding errors from building up over repeated turns.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven
    // scale the result is only approximate.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // The order is scale, rotate, move. With localPosition_ (1, 0, 0), no rotation and scale 2,
    // the point (3, 0, 0) becomes (7, 0, 0) in the parent's space. The recursion then repeats this
    // for each ancestor up to the root.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint from the outside in: the ancestors' steps come off first, then this
    // object's move, rotation and scale. In the example there, (7, 0, 0) goes back through (6, 0,
    // 0) to (3, 0, 0).
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDiv(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    // Undoes rotation only, so the length of d is kept whatever the scales are.
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // Same steps as TransformPoint without the move: a vector is scaled and turned but has no
    // place.
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // The sum is made in world space, so in world mode a delta of 1 moves the object 1 world unit
    // even under a scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // Swapping the factors would swap the two modes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point, which keeps the distance to it, and then turns the object
    // by the same amount so it holds its facing relative to the point.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    if (d.sqrMagnitude() < 1e-12f) return;  // looking at itself: keep the rotation
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = gameObject->world().roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject);
    // An object that is not in the root list answers 0, the same as the first root.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child. SetParent relies on that
    // to refuse putting an object under itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Leaves early so that setting the same parent again does not move the object to the end of
    // its siblings.
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: " + gameObject->path() + " cannot be put under its own descendant " +
                   newParent->gameObject->path());
        return;
    }
    if (newParent && &newParent->gameObject->world() != &gameObject->world()) {
        Log::Error("SetParent: " + gameObject->path() + " and its new parent live in different worlds");
        return;
    }
    detail::WorldState& w = gameObject->world().state();
    // The active state and world pose must be read before parent_ changes, because all of them are
    // worked out through the parents.
    bool wasActive = gameObject->activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(w.roots, gameObject);
    // parent_ and the lists change together: an object is in its parent's children_ or in the
    // world's roots. It joins the new list at the end, so it becomes the last sibling.
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        w.roots.push_back(gameObject);
    // Without this the local values stay as they are and the object jumps to wherever they put it
    // under the new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent of scale 2 gives a local scale of 3. An axis on which
        // the parent's scale is 0 gets 0.
        localScale_ = parent_ ? SafeDiv(worldScale, parent_->lossyScale()) : worldScale;
    }
    bool nowActive = gameObject->activeInHierarchy();
    // Moving under an inactive parent, or out from under one, changes the inherited state. This
    // runs last, once the new links and pose are in place.
    if (wasActive != nowActive) detail::Lifecycle::PropagateActive(w, *gameObject, nowActive);
}

void Transform::DetachChildren() {
    // Works on a copy, since each SetParent call erases an entry from children_.
    std::vector<Transform*> list = children_;
    for (Transform* c : list) c->SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Takes one name off the front: "a/b" gives part "a" and leaves "b". The last name leaves
        // an empty path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;  // "a//b" and a trailing '/' read as "a/b"
        const Transform* next = nullptr;
        // The first child with the name wins and there is no going back: if two children are
        // called "a" and only the second holds "b", "a/b" is not found.
        for (Transform* c : at->children_)
            if (c->gameObject->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    // An empty path, or one made only of slashes, never leaves the start and answers null, not
    // this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace cb
