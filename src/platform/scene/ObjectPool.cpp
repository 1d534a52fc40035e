/*
 * Counts each request, then has the prefab instantiate itself in the pool's runtime.
 */
#include "platform/scene/ObjectPool.h"

#include <cassert>

#include "platform/scene/Prefab.h"

namespace tandem::platform {

GameObject& ObjectPool::Spawn(const Prefab& prefab) {
  assert(prefab.Valid());
  ++spawnCount_;
  return prefab.Instantiate(runtime_);
}

}  // namespace tandem::platform
