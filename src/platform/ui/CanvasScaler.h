#pragma once

#include "platform/scene/Component.h"
#include "platform/Vector2.h"

namespace tandem::platform {

/// Scales a canvas designed for a reference resolution to the actual screen.
class CanvasScaler : public Component {
 public:
  /// Resolution the user interface is designed for, pixels; 1920 x 1080.
  static constexpr Vector2 kDefaultReferenceResolution{1920.0f, 1080.0f};

  explicit CanvasScaler(GameObject& owner) : Component(owner) {}

  [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution);
  /// Which screen side the scale follows, 0..1: 0 the width ratio, 1 the height ratio,
  /// between them a geometric blend.
  [[nodiscard]] float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  /// Screen pixels per canvas unit on a screen of this size.
  [[nodiscard]] float ScaleFactor(int screenWidth, int screenHeight) const;

 private:
  Vector2 referenceResolution_ = kDefaultReferenceResolution;
  /// 0..1; 0 (follow the width).
  float match_ = 0.0f;
  /// The last answer and the screen it was for (0 x 0: none yet): it is asked every frame,
  /// and the screen rarely changes.
  mutable int cachedWidth_ = 0;
  mutable int cachedHeight_ = 0;
  mutable float cachedFactor_ = 1.0f;
};

}  // namespace tandem::platform
