#pragma once

#include "platform/Seconds.h"

namespace tandem::platform {

class Component;
class GameObject;
class Runtime;

/// Tweening facility (placeholder; the full facility replaces this file).
/// Contract with the runtime: Advance once per frame in step 7 with the frame's game
/// delta time; ForgetObject/ForgetComponent when one is removed at the end of a frame.
class Tweens {
 public:
  explicit Tweens(Runtime& runtime) : runtime_(runtime) {}
  void Advance(Seconds /*deltaTime*/) {}
  void ForgetObject(const GameObject& /*object*/) {}
  void ForgetComponent(const Component& /*component*/) {}

 private:
  [[maybe_unused]] Runtime& runtime_;
};

}  // namespace tandem::platform
