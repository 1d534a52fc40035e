#pragma once

namespace tandem {

/// The reference screen shape: 16:9 landscape.
struct ScreenShape {
  /// Width over height of the reference screen; 16 ÷ 9 as a float.
  static constexpr float kReferenceAspect = 16.0f / 9.0f;
};

}  // namespace tandem
