#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Component.h"

namespace tandem {

namespace platform {
class Camera;
class CanvasScaler;
class RectTransform;
}  // namespace platform

/// Keeps the in-level corner buttons and the level title in the band between the top of
/// the screen and the top of the level, at every screen shape and after every resize: the
/// camera keeps that band free (CameraController::hudStrip), and the buttons grow with it
/// up to their full size, so none of them covers the play area.
class HudLayout : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  /// Side of a corner button for a band this many canvas units high.
  [[nodiscard]] static float ButtonSizeFor(float bandHeight);

  /// Buttons placed left to right from the top-left corner (top-left anchored).
  std::vector<platform::RectTransform*> cornerButtons;
  /// Buttons placed right to left from the top-right corner (top-right anchored).
  std::vector<platform::RectTransform*> rightCornerButtons;
  /// The level title, centred at the top (top-centre anchored); may be null.
  platform::RectTransform* title = nullptr;
  /// The canvas the panel is drawn on.
  platform::CanvasScaler* scaler = nullptr;
  /// World y of the top edge of the level; 13.
  float levelTop = 13.0f;

  /// Largest corner button, canvas units; 150.
  static constexpr float kMaxButton = 150.0f;
  /// Smallest corner button, canvas units, even when the band is thinner; 56.
  static constexpr float kMinButton = 56.0f;
  /// Space between the band's edges and a button, and between buttons, canvas units; 12.
  static constexpr float kMargin = 12.0f;
  /// Title font size against the title's height; 0.62.
  static constexpr float kTitleFontRatio = 0.62f;
  /// Widest title, canvas units; 600.
  static constexpr float kTitleWidth = 600.0f;

 private:
  /// Everything the placement reads besides the lists above, which are fixed at assembly.
  struct Inputs {
    const platform::Camera* camera;
    /// The camera's world y and half height, world units.
    float cameraY, cameraHalfHeight;
    int screenWidth, screenHeight;
    float pixelsPerCanvasUnit;
    float levelTop;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };

  void Place();

  /// The inputs of the last placement: the buttons and the title are placed again only
  /// when one of them changes (a resize, the camera moving or refitting, another camera).
  std::optional<Inputs> placedFor_;
};

}  // namespace tandem
