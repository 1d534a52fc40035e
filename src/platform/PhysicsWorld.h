#pragma once

namespace tandem::platform {

class Runtime;

/// 2D physics world (placeholder; the Box2D-backed world replaces this file).
/// Contract with the runtime: Step() once per fixed step, after the components'
/// OnFixedStep; it syncs bodies with their transforms, advances the simulation by
/// Clock::kFixedDeltaTime and then delivers that step's contact callbacks.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Runtime& runtime) : runtime_(runtime) {}
  void Step() {}

 private:
  [[maybe_unused]] Runtime& runtime_;
};

}  // namespace tandem::platform
