#pragma once

#include "platform/scene/Component.h"
#include "world/ScreenExtent.h"

namespace tandem {

/// Frames the level on a screen of any shape, and again whenever the screen changes size:
/// the level's 16:9 view (half height 13) and a strip above it kept free for the in-level
/// buttons are shown whole, as large as the screen allows, centred across and standing
/// on the bottom edge. On a screen narrower than that the view grows upward; on a wider
/// one it grows evenly to both sides. Without a strip the size is the classic fit: 13 ÷ r
/// on screens narrower than 16:9, else the scene's size.
class CameraController : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  /// World units above the level kept clear for the in-level buttons; 0.
  float hudStrip = 0.0f;

  /// The camera's half height and how far its centre sits above the level's centre.
  struct Fit {
    float orthographicSize = ScreenExtent::kHalfHeight;
    float offsetY = 0.0f;
  };
  /// The fit for a screen of this width over height, for a level of `levelHalfHeight`
  /// whose width is that of a 16:9 screen, with `strip` world units kept above it.
  [[nodiscard]] static Fit FitFor(float aspect, float levelHalfHeight, float strip);
  /// Half the width of the level, world units: the 16:9 reference width; 23.1.
  [[nodiscard]] static float LevelHalfWidth(float levelHalfHeight = ScreenExtent::kHalfHeight);

 private:
  void Refit();

  /// Half height of the level as set in the scene; recorded on the first frame.
  float levelHalfHeight_ = ScreenExtent::kHalfHeight;
  /// Where the level's centre is; the camera's position on its first frame.
  float levelCentreY_ = 0.0f;
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
};

}  // namespace tandem
