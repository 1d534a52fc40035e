#pragma once

namespace tandem::platform {

/// How a looping tween plays each loop after the first.
enum class LoopType {
  /// Jumps back to the start value and plays again.
  Restart,
  /// Plays the previous loop in reverse: back and forth between start and end.
  Yoyo,
  /// Adds the whole change again, continuing from where the previous loop ended.
  Incremental,
};

}  // namespace tandem::platform
