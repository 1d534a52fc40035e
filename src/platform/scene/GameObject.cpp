/*
 * Keeps an object's cached activity, change stamps and component list in step with the hierarchy.
 * Changes of activity, layer, pose or components end in a fresh revision from the runtime and a
 * note to the physics watch, if one is set. Those that reach descendants recurse through the
 * children and also drop the cached world transform.
 */
#include "platform/scene/GameObject.h"

#include <cassert>

#include "platform/physics/PhysicsWatch.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer;
  Stamp();
}

void GameObject::SetActive(bool active) {
  // Setting what is set already changes nothing: no stamp, and no search for first frames.
  if (active == activeSelf_) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  runtime_.NoteActivityChange();
  const GameObject* parent = Parent();
  // Reads the parent's cached flag, so parents must be refreshed before children. A child with
  // activeSelf_ true turns inactive under an inactive parent and comes back with it.
  activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  Stamp();
  transform_.worldKnown_ = false;
  for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).RefreshHierarchy();
}

void GameObject::Stamp() {
  StampPose();
  // Equal stamps mark a change of every kind; after StampPose alone, revision_ runs ahead of
  // nonPoseRevision_.
  nonPoseRevision_ = revision_;
}

void GameObject::StampPose() {
  revision_ = runtime_.NextRevision();
  if (physicsWatch_ != nullptr) physicsWatch_->Note();
}

void GameObject::MarkChanged() {
  Stamp();
  transform_.worldKnown_ = false;
  for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).MarkChanged();
}

void GameObject::MarkMoved() {
  StampPose();
  transform_.worldKnown_ = false;
  // Children get MarkChanged, not MarkMoved, because their own transforms did not cause the move.
  for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).MarkChanged();
}

GameObject* GameObject::Parent() const {
  const Transform* parent = transform_.Parent();
  return parent == nullptr ? nullptr : &parent->Owner();
}

void GameObject::SetParent(GameObject* parent, bool worldPoseStays) {
  transform_.SetParent(parent == nullptr ? nullptr : &parent->transform_, worldPoseStays);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned frameHooks) {
  Component& ref = *component;
  components_.push_back(std::move(component));
  // Must come before OnCreate, or a cached null could hide the new component from a lookup made
  // there.
  ForgetLookups();
  MarkChanged();  // a new body or collider changes what the descendants belong to
  runtime_.Register(ref, frameHooks);
  ref.OnCreate();
}

}  // namespace tandem::platform
