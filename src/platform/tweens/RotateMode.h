#pragma once

namespace tandem::platform {

/// How a rotation tween travels to its target Euler angles.
enum class RotateMode {
  /// The short way round: each angle's change is wrapped into (-180, 180] degrees.
  Fast,
  /// Exactly from the current angles to the target ones, however many turns apart.
  FastBeyond360,
};

}  // namespace tandem::platform
