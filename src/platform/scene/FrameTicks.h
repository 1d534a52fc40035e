#pragma once

#include <cmath>

#include "platform/Seconds.h"

namespace tandem::platform {

/// The unit a window's frame times come in: whole ticks of 1/480 s, so that a frame time
/// can be written down and read back exactly (a replay keeps every frame's), and a
/// steady 60 frames a second are exactly the 1/60 s frames of a headless run (8 ticks).
struct FrameTicks {
  /// Ticks in a second; 480.
  static constexpr int kPerSecond = 480;

  /// The frame time of `ticks` ticks, the very value every reader computes.
  [[nodiscard]] static Seconds ToSeconds(int ticks) { return Seconds{static_cast<double>(ticks) / kPerSecond}; }
  /// The nearest whole number of ticks to `time`.
  [[nodiscard]] static int Of(Seconds time) { return static_cast<int>(std::lround(time.Value() * kPerSecond)); }
};

}  // namespace tandem::platform
