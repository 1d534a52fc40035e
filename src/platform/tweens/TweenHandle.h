#pragma once

#include <functional>
#include <memory>

#include "platform/tweens/Ease.h"
#include "platform/tweens/LoopType.h"

namespace tandem::platform {

class Component;
class Tween;

/// Observes a tween and sets it up, with calls that chain:
///   runtime.Tween().LocalScale(popup, {1, 1, 1}, Seconds{0.2}).SetEase(Ease::OutBack);
/// Once the tween has ended (completed, killed, or its target removed) every call does
/// nothing and IsActive() is false. A default handle observes nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenHandle& SetEase(Ease ease);
  /// `count` loops in all, -1 for endless.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Runs once when the last loop ends, never for endless loops nor after a kill. It may
  /// start or kill tweens, of the same target too.
  TweenHandle& OnComplete(std::function<void()> action);
  /// Ends the tween, without completing it, when `component` is removed.
  TweenHandle& SetLink(Component& component);

  [[nodiscard]] bool IsActive() const;
  /// Stops the tween where it is; its completion does not run.
  void Kill();

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace tandem::platform
