#pragma once

#include "platform/Component.h"

namespace tandem {

/// Keeps a background covering the whole view of the main camera, whatever the screen's
/// shape: the object stays centred on the view, and when the view reaches past its edges
/// (a tall window, a very wide one) it grows evenly until it covers the view again. Even
/// growth keeps the picture's proportions; it never shrinks below its size in the scene.
class CoverView : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  /// The even scale that makes a surface of `size` at `centre` cover the view of
  /// `halfWidth` × `halfHeight` about `viewCentre`; at least 1.
  [[nodiscard]] static float ScaleToCover(float sizeX, float sizeY, float centreX, float centreY, float viewCentreX,
                                          float viewCentreY, float halfWidth, float halfHeight);

 private:
  void Fit();

  /// The object's scale in the scene, recorded on the first frame.
  float baseScale_ = 1.0f;
};

}  // namespace tandem
