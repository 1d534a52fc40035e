/*
 * Ties a named object to its transform, its components and the runtime. Parent links live in the
 * transforms, so the hierarchy methods here walk or change those.
 */
#include "platform/GameObject.h"

#include <cassert>

#include "platform/Runtime.h"

namespace tandem::platform {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(runtime), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer;
}

// One inactive ancestor is enough to make the object inactive.
bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform_; t != nullptr; t = t->Parent())
    if (!t->Owner().activeSelf_) return false;
  return true;
}

GameObject* GameObject::Parent() const {
  const Transform* parent = transform_.Parent();
  return parent == nullptr ? nullptr : &parent->Owner();
}

void GameObject::SetParent(GameObject* parent, bool worldPoseStays) {
  transform_.SetParent(parent == nullptr ? nullptr : &parent->transform_, worldPoseStays);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The reference is taken before the move empties the pointer. OnCreate runs last, when the
  // component is already owned and registered.
  Component& ref = *component;
  components_.push_back(std::move(component));
  runtime_.Register(ref);
  ref.OnCreate();
}

}  // namespace tandem::platform
