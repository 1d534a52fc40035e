/*
 * Counts each request, then has the prefab build a new object in runtime_.
 */
#include "platform/ObjectPool.h"

#include <cassert>

#include "platform/Prefab.h"

namespace tandem::platform {

GameObject& ObjectPool::Spawn(const Prefab& prefab) {
  assert(prefab.Valid());
  ++spawnCount_;
  return prefab.Instantiate(runtime_);
}

}  // namespace tandem::platform
