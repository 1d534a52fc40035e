#pragma once

namespace tandem::platform {

/// Where a text sits in its rectangle: vertical band, then horizontal side.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace tandem::platform
