/*
 * Converts local position, angles and scale to world values and back along the chain of parents.
 * World() builds a cached linear part and translation from the parent's pose, and the point
 * conversions read it; world angles and scale are worked out afresh by walking the parents. Each
 * world setter reduces to its local one, which stores the value and then marks the owner.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/GameObject.h"
#include "platform/Matrix3.h"

namespace tandem::platform {
namespace {

Matrix3 WorldRotation(const Transform& t) {
  const Matrix3 local = Matrix3::Rotation(t.LocalEulerAngles());
  // The local rotation acts first and the parent's after it. Scale is left out, so the product is
  // a pure rotation, which SetEulerAngles relies on to invert it by transposing.
  return t.Parent() == nullptr ? local : WorldRotation(*t.Parent()) * local;
}

/// True when this transform and all its ancestors turn about z only: the common 2D case,
/// where world angles are plain sums and stay exact.
bool TurnsAboutZOnly(const Transform* t) {
  for (; t != nullptr; t = t->Parent()) {
    const Vector3 e = t->LocalEulerAngles();
    if (e.x != 0.0f || e.y != 0.0f) return false;
  }
  return true;
}

// The sum is not wrapped: 30 degrees under a parent at 350 gives 380, not 20.
float SumOfZ(const Transform* t) {
  float z = 0.0f;
  for (; t != nullptr; t = t->Parent()) z += t->LocalEulerAngles().z;
  return z;
}

}  // namespace

const Transform::WorldPose& Transform::World() const {
  if (worldKnown_) return world_;
  const Matrix3& linear = LocalLinear();
  if (parent_ == nullptr) {
    world_.linear = linear;
    world_.translation = localPosition_;
  } else {
    const WorldPose& parent = parent_->World();
    world_.linear = parent.linear * linear;
    // The parent turns and scales the offset before its own translation is added: a child at x = 3
    // under an unrotated parent at x = 10 with scale 2 lands at 2 * 3 + 10 = 16.
    world_.translation = parent.linear.Apply(localPosition_) + parent.translation;
  }
  worldKnown_ = true;
  worldInverseKnown_ = false;
  return world_;
}

const Matrix3& Transform::LocalLinear() const {
  if (!localLinearKnown_) {
    localLinear_ = Matrix3::Rotation(localEuler_) * Matrix3::Scale(localScale_);
    localLinearKnown_ = true;
  }
  return localLinear_;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  owner_.MarkMoved();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
  localEuler_ = e;
  localLinearKnown_ = false;
  owner_.MarkMoved();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  localLinearKnown_ = false;
  owner_.MarkChanged();
}

Vector3 Transform::Position() const {
  if (parent_ == nullptr) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ == nullptr ? world : parent_->InverseTransformPoint(world));
}

Vector3 Transform::EulerAngles() const {
  if (parent_ == nullptr) return localEuler_;
  if (TurnsAboutZOnly(this)) return {0.0f, 0.0f, SumOfZ(this)};
  return WorldRotation(*this).ToEulerDegrees();
}

void Transform::SetEulerAngles(Vector3 world) {
  if (parent_ == nullptr) {
    SetLocalEulerAngles(world);
  } else if (world.x == 0.0f && world.y == 0.0f && TurnsAboutZOnly(parent_)) {
    // World z 90 under parents that sum to 30 stores 60, with no trip through matrices to round
    // it.
    SetLocalEulerAngles({0.0f, 0.0f, world.z - SumOfZ(parent_)});
  } else {
    // The transpose of a rotation is its inverse, so this removes the parents' turn from the
    // wanted world rotation and leaves the local one.
    SetLocalEulerAngles((WorldRotation(*parent_).Transposed() * Matrix3::Rotation(world)).ToEulerDegrees());
  }
}

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
    const Vector3 ps = p->localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const WorldPose& world = World();
  return world.linear.Apply(local) + world.translation;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose& pose = World();
  if (!worldInverseKnown_) {
    worldInverse_ = pose.linear.Inverse();
    worldInverseKnown_ = true;
  }
  return worldInverse_.Apply(world - pose.translation);
}

void Transform::SetParent(Transform* parent, bool worldPoseStays) {
  // A cycle would leave the walks up the parents without an end.
  assert(parent != this && (parent == nullptr || !parent->IsDescendantOf(*this)));
  if (parent == parent_) return;
  // All three depend on parent_, so they are read before it changes.
  const Vector3 worldPosition = Position();
  const Vector3 worldEuler = EulerAngles();
  const Vector3 worldScale = LossyScale();
  if (parent_ != nullptr) parent_->DetachChild(*this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  owner_.RefreshHierarchy();
  if (!worldPoseStays) return;
  SetPosition(worldPosition);
  SetEulerAngles(worldEuler);
  Vector3 parentScale = parent_ == nullptr ? Vector3{1, 1, 1} : parent_->LossyScale();
  // World scale 6 under a parent scale of 2 stores 3. On an axis where the parent's scale is 0 no
  // quotient exists, and the world value is stored as it is.
  auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
  SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                 divide(worldScale.z, parentScale.z)});
}

Transform& Transform::Child(std::size_t index) const {
  assert(index < children_.size());
  return *children_[index];
}

bool Transform::IsDescendantOf(const Transform& other) const {
  for (const Transform* p = parent_; p != nullptr; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Transform::DetachChild(Transform& child) {
  // The remaining siblings keep their order; indexes after the removed child drop by one.
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

}  // namespace tandem::platform
