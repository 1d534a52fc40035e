#pragma once

namespace tandem {

/// The part of the world one 16:9 screen shows, centred on the world's origin. Levels are
/// made for it, the camera frames it and the panels above the level line up with it.
struct ScreenExtent {
  /// Half the height of the screen, world units (map tiles); 13.
  static constexpr float kHalfHeight = 13.0f;
  /// Half the width of the screen, world units; 16/9 of kHalfHeight, about 23.11. Double,
  /// since the level check compares spawn points with it to a tenth of a thousandth.
  static constexpr double kHalfWidth = static_cast<double>(kHalfHeight) * 16.0 / 9.0;
};

}  // namespace tandem
