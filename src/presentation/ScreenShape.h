#pragma once

#include "world/ScreenExtent.h"

namespace tandem {

/// The reference screen shape: 16:9 landscape.
struct ScreenShape {
  /// Width over height of the reference screen; ScreenExtent's 16 ÷ 9 as a float.
  static constexpr float kReferenceAspect = static_cast<float>(ScreenExtent::kAspect);
};

}  // namespace tandem
