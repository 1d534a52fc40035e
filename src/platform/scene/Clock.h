#pragma once

#include <cassert>
#include <cstdint>

#include "platform/Seconds.h"

namespace tandem::platform {

/// Game time as the components see it. Advanced only by the runtime's frame loop.
/// While a fixed physics step runs, Now() reads the time of that step.
class Clock {
 public:
  /// Length of one fixed physics step, seconds; 0.02.
  static constexpr Seconds kFixedDeltaTime{0.02};

  [[nodiscard]] Seconds Now() const { return inFixedStep_ ? fixedTime_ : time_; }
  [[nodiscard]] Seconds FrameTime() const { return time_; }
  [[nodiscard]] Seconds DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  [[nodiscard]] Seconds UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  [[nodiscard]] Seconds FixedDeltaTime() const { return kFixedDeltaTime; }
  [[nodiscard]] std::int64_t FrameCount() const { return frameCount_; }
  [[nodiscard]] bool InFixedStep() const { return inFixedStep_; }

  /// Scale of game time against real time; 1, and 0 while anything holds the clock.
  [[nodiscard]] double TimeScale() const { return holds_ > 0 ? 0.0 : timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale; }
  /// Whether a Hold stops game time now.
  [[nodiscard]] bool Held() const { return holds_ > 0; }
  /// Stops game time until every Hold has had its Release. Holders (a pause menu, a
  /// sponsor break) may overlap and end in any order; none of them restores a scale
  /// another one saved.
  void Hold() { ++holds_; }
  void Release() {
    assert(holds_ > 0 && "a Release without its Hold");
    --holds_;
  }

  /// Starts a frame that lasted `unscaledDelta` of real (or simulated) time.
  void BeginFrame(Seconds unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * TimeScale();
    time_ += deltaTime_;
    ++frameCount_;
  }
  /// True when a fixed step is due at or before the frame's time; begins it if so.
  bool BeginFixedStepIfDue() {
    if (fixedTime_ + kFixedDeltaTime > time_ + kTimeEpsilon) return false;
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
    return true;
  }
  void EndFixedStep() { inFixedStep_ = false; }

 private:
  Seconds time_{};
  Seconds fixedTime_{};
  Seconds deltaTime_{};
  Seconds unscaledDeltaTime_{};
  double timeScale_ = 1.0;
  int holds_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace tandem::platform
