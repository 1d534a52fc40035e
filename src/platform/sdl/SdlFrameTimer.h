#pragma once

#include <cstdint>

#include "platform/Seconds.h"

namespace tandem::platform {

/// Measures real frame times for the window's loop and holds frames to a rate cap. Frame
/// times come in whole ticks (FrameTicks), the rest carried into the next frame, so that
/// game time keeps pace with the wall clock and a replay can repeat every frame exactly.
/// In deterministic mode every frame lasts exactly 1/60 s of game time, whatever the wall
/// clock says, so a scripted run plays out as it does headless (the cap still paces it).
class SdlFrameTimer {
 public:
  /// Longest frame time handed to the game, seconds: a stall (a dragged window, a
  /// debugger) does not make the game leap; 0.1.
  static constexpr Seconds kMaxFrameTime{0.1};
  /// Frame time of deterministic mode, seconds; 1/60, as in headless runs.
  static constexpr Seconds kFixedFrameTime{1.0 / 60.0};

  explicit SdlFrameTimer(bool deterministic = false);

  /// Waits out the rest of the frame under `targetFrameRate` (frames per second, 0 =
  /// uncapped) and returns how long the frame lasted, clamped to kMaxFrameTime; the
  /// first call returns kFixedFrameTime.
  Seconds NextFrame(int targetFrameRate);
  [[nodiscard]] bool Deterministic() const { return deterministic_; }
  /// A measured frame time as the game gets it.
  [[nodiscard]] static Seconds Clamp(Seconds measured);
  /// `measured` (clamped) plus `carry` in whole ticks, at least one; what is left over is
  /// the next frame's carry.
  [[nodiscard]] static Seconds InTicks(Seconds measured, Seconds& carry);

 private:
  [[nodiscard]] double Now() const;

  bool deterministic_;
  std::uint64_t frequency_;
  double last_ = -1.0;
  Seconds carry_{};
};

}  // namespace tandem::platform
