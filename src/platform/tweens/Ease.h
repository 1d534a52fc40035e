#pragma once

namespace tandem::platform {

/// Shape of a tween's progress over one loop.
enum class Ease {
  /// Constant speed.
  Linear,
  /// Pulls back below the start first, then accelerates to the end.
  InBack,
  /// Shoots past the end, then settles back onto it.
  OutBack,
  /// Starts fast and slows to the end; what a tween gets unless told otherwise.
  OutQuad,
};

/// The ease a new tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Overshoot of the back eases (Penner's constant), unitless; 1.70158, about 10 % past the end.
inline constexpr double kBackOvershoot = 1.70158;

/// Eased progress for linear progress `t` in 0..1. Ends at 0 and 1; the back eases leave
/// that range in between.
[[nodiscard]] double ApplyEase(Ease ease, double t);

}  // namespace tandem::platform
