// Transform: the position, rotation and scale of a game object and its place in the hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cb {

// Local values are relative to the parent; world values are computed through the parents on read
// (hierarchies in this game are shallow). Scale is applied before rotation, rotation before
// translation, as usual: world point = parent world * (position + rotation * (scale * p)).
class Transform final : public Component {
  public:
    explicit Transform(GameObject* owner);
    ~Transform() override;

    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }

    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }

    // Euler angles in degrees (see Quaternion::Euler).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    // World scale, ignoring any skew that rotated parents with non-uniform scale would add.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    // Local to world and back. Directions ignore position and scale; vectors ignore position.
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;

    enum class Space { Self, World };
    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns so that forward points at the target and up is as close to worldUp as possible.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // Hierarchy. SetParent keeps the world pose when worldPositionStays, else the local one.
    // A parent that is this transform or one of its descendants is refused (logged).
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    // A descendant by slash path of names ("Arm/Hand"), active or not; null when absent.
    Transform* Find(std::string_view path) const;

  private:
    friend class World;
    friend struct detail::Lifecycle;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace cb
