#pragma once

#include <cstddef>
#include <vector>

#include "platform/Matrix3.h"
#include "platform/Vector3.h"

namespace tandem::platform {

class GameObject;

/// Position, orientation and scale of a scene object, local to its parent.
/// Euler angles are degrees, applied about z, then x, then y. World values are derived
/// on demand by walking up the parents; local values are stored exactly as set, so a
/// tween may drive an angle beyond 360 degrees.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& Owner() const { return owner_; }

  // Every setter stamps the owner's subtree as changed (GameObject::Revision).
  [[nodiscard]] Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  [[nodiscard]] Vector3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e);
  [[nodiscard]] Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  [[nodiscard]] Vector3 Position() const;
  void SetPosition(Vector3 world);
  /// World Euler angles. Without a parent these are the local angles as stored.
  [[nodiscard]] Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 world);
  /// Product of the scales up the chain; exact without rotations.
  [[nodiscard]] Vector3 LossyScale() const;

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

  [[nodiscard]] Transform* Parent() const { return parent_; }
  /// Re-parents; with worldPoseStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPoseStays = true);
  [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
  [[nodiscard]] Transform& Child(std::size_t index) const;
  [[nodiscard]] bool IsDescendantOf(const Transform& other) const;

 private:
  friend class GameObject;
  friend class Runtime;
  /// Rotation and scale (linear part) and translation of this transform in world space.
  struct WorldPose {
    Matrix3 linear = Matrix3::Identity();
    Vector3 translation{};
  };
  /// Computed on demand, from the parent's, and kept until this transform or an ancestor
  /// changes (GameObject::MarkChanged and re-parenting drop it): the same arithmetic as
  /// walking up every time, so the same bits.
  [[nodiscard]] const WorldPose& World() const;
  /// Rotation times scale of the local values, kept until either changes: a transform
  /// that only moves (the common case, and every child of a moving parent) does not
  /// recompute its sines.
  [[nodiscard]] const Matrix3& LocalLinear() const;
  void DetachChild(Transform& child);

  GameObject& owner_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldPose world_;
  mutable bool worldKnown_ = false;
  mutable Matrix3 localLinear_ = Matrix3::Identity();
  /// Dropped by the setters of the local angles and scale.
  mutable bool localLinearKnown_ = false;
  /// Inverse of world_.linear, for InverseTransformPoint; dropped whenever World()
  /// recomputes world_.
  mutable Matrix3 worldInverse_ = Matrix3::Identity();
  mutable bool worldInverseKnown_ = false;
};

}  // namespace tandem::platform
