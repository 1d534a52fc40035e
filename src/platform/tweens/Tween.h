#pragma once

#include <functional>
#include <utility>

#include "platform/tweens/Ease.h"
#include "platform/tweens/LoopType.h"
#include "platform/Seconds.h"

namespace tandem::platform {

class Component;
class GameObject;

/// One running tween: its timing, loops and ease, and the setter that writes the animated
/// value. The setter takes the loop progress in units of the whole change: 0 is the start
/// value, 1 the end value, and with incremental loops 2, 3, ... the ends of later loops;
/// the back eases reach slightly below 0 and above 1. Owned by Tweens, observed through
/// TweenHandle.
class Tween {
 public:
  using Setter = std::function<void(double progress)>;

  /// `component` is the UI component the setter writes through, or null for a transform.
  /// A duration of zero or less writes the end value at once.
  Tween(GameObject& target, const Component* component, Seconds duration, Setter setter);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  [[nodiscard]] const GameObject& Target() const { return target_; }
  [[nodiscard]] bool DependsOn(const Component& component) const;
  [[nodiscard]] bool IsRunning() const { return state_ == State::Running; }
  /// Moves a kinematic body: advanced with the physics steps, not the frames, so the body
  /// moves the same distance every step and what stands on it rides it smoothly.
  [[nodiscard]] bool PhysicsDriven() const { return physicsDriven_; }
  void SetPhysicsDriven(bool driven) { physicsDriven_ = driven; }
  /// True once the target, the driven component or the linked one is marked destroyed:
  /// the tween must not touch them any more, even before they are removed.
  [[nodiscard]] bool LostTarget() const;

  void SetEase(Ease ease) { ease_ = ease; }
  /// `count` loops in all, or -1 for endless; 0 counts as one. Ignored by a tween without
  /// duration, which ends with its first loop.
  void SetLoops(int count, LoopType type);
  void SetCompletion(std::function<void()> action) { completion_ = std::move(action); }
  void SetLink(const Component& link) { link_ = &link; }

  /// Moves time on and writes the value. True when the last loop ended in this step: the
  /// end value is written and the caller owes the completion (TakeCompletion).
  bool Advance(Seconds deltaTime);
  /// The completion action, handed out once.
  [[nodiscard]] std::function<void()> TakeCompletion() { return std::exchange(completion_, nullptr); }
  /// Stops where it is; the completion never runs.
  void Kill() { state_ = State::Killed; }

 private:
  enum class State { Running, Completed, Killed };

  [[nodiscard]] double ProgressAt(double loopIndex, double loopFraction) const;
  [[nodiscard]] double FinalProgress() const;

  GameObject& target_;
  const Component* component_;
  const Component* link_ = nullptr;
  Seconds duration_;
  Setter setter_;
  Ease ease_ = kDefaultEase;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> completion_;
  /// Game time since the start, over all loops.
  Seconds elapsed_{};
  State state_ = State::Running;
  bool physicsDriven_ = false;
};

}  // namespace tandem::platform
