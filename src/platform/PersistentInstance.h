#pragma once

#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace tandem::platform {

/// For components that live for the whole run with one class-wide instance: the first
/// becomes `instance`, a newer one removes itself (only the component), and the root
/// object carrying it survives scene loads either way. Call from OnCreate.
template <class T>
void ClaimPersistentInstance(T*& instance, T& self) {
  GameObject& object = self.gameObject();
  if (object.Parent() == nullptr) self.runtime().KeepAcrossSceneLoads(object);
  if (instance == nullptr) {
    instance = &self;
  } else {
    self.runtime().Destroy(self);
  }
}

}  // namespace tandem::platform
