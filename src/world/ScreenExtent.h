#pragma once

namespace tandem {

/// The part of the world one 16:9 screen shows, centred on the world's origin. Levels are
/// made for it, the camera frames it and the panels above the level line up with it.
struct ScreenExtent {
  /// Half the height of the screen, world units (map tiles); 13.
  static constexpr float kHalfHeight = 13.0f;
  /// Width over height of the screen; 16:9.
  static constexpr double kAspect = 16.0 / 9.0;
  /// Half the width of the screen, world units; about 23.11. Double, since the level check
  /// compares spawn points with it to a tenth of a thousandth.
  static constexpr double kHalfWidth = kHalfHeight * kAspect;
};

}  // namespace tandem
