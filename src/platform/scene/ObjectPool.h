#pragma once

namespace tandem::platform {

class GameObject;
class Prefab;
class Runtime;

/// Hands out instances of templates. Instances are never reused: every level tear-down
/// destroys what was spawned, so a fresh instance per request is all that is needed.
class ObjectPool {
 public:
  explicit ObjectPool(Runtime& runtime) : runtime_(runtime) {}
  GameObject& Spawn(const Prefab& prefab);
  [[nodiscard]] int SpawnCount() const { return spawnCount_; }

 private:
  Runtime& runtime_;
  int spawnCount_ = 0;
};

}  // namespace tandem::platform
