#pragma once

#include <vector>

namespace tandem::platform {

/// What the physics world keeps of an object with a body or collider on it, seen from the
/// object: every change stamp (GameObject::Revision) puts it once on the world's list of
/// changed objects, so that a sync visits what changed since the last one and nothing else.
struct PhysicsWatch {
  explicit PhysicsWatch(std::vector<PhysicsWatch*>& changedList) : changed(&changedList) {}

  /// The object was stamped.
  void Note() {
    if (queued) return;
    queued = true;
    changed->push_back(this);
  }

  /// The world's list of changed objects, which it empties at each sync.
  std::vector<PhysicsWatch*>* changed;
  /// On that list now.
  bool queued = false;
};

}  // namespace tandem::platform
