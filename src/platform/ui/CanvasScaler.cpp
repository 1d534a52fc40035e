#include "platform/ui/CanvasScaler.h"

#include <cassert>
#include <cmath>

namespace tandem::platform {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  assert(resolution.x > 0.0f && resolution.y > 0.0f);
  referenceResolution_ = resolution;
  cachedWidth_ = cachedHeight_ = 0;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  assert(match >= 0.0f && match <= 1.0f);
  match_ = match;
  cachedWidth_ = cachedHeight_ = 0;
}

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
  assert(screenWidth > 0 && screenHeight > 0);
  if (screenWidth == cachedWidth_ && screenHeight == cachedHeight_) return cachedFactor_;
  // Blending in log space makes a half match the geometric mean of the two ratios, so
  // the result does not favour whichever side grew more.
  const double widthLog = std::log2(static_cast<double>(screenWidth) / referenceResolution_.x);
  const double heightLog = std::log2(static_cast<double>(screenHeight) / referenceResolution_.y);
  const double blended = widthLog + (heightLog - widthLog) * static_cast<double>(match_);
  cachedFactor_ = static_cast<float>(std::exp2(blended));
  cachedWidth_ = screenWidth;
  cachedHeight_ = screenHeight;
  return cachedFactor_;
}

}  // namespace tandem::platform
