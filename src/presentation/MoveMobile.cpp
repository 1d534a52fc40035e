/*
 * Chooses whether a canvas follows screen width or height, and chooses again when the polled
 * screen size differs from the stored one.
 */
#include "presentation/MoveMobile.h"

#include "platform/ui/CanvasScaler.h"
#include "platform/scene/Runtime.h"
#include "presentation/ScreenShape.h"

namespace tandem {

void MoveMobile::OnCreate() {
  uiScaler = gameObject().GetComponent<platform::CanvasScaler>();
  Refit();
}

void MoveMobile::OnFrame() {
  const auto& screen = runtime().Display();
  if (static_cast<float>(screen.Width()) != width || static_cast<float>(screen.Height()) != height) Refit();
}

void MoveMobile::Refit() {
  height = static_cast<float>(runtime().Display().Height());
  width = static_cast<float>(runtime().Display().Width());
  // A screen of 2400 × 1080 has aspect 2.22 and follows the height; 1080 × 1920 has 0.56 and
  // follows the width.
  if (uiScaler != nullptr && height > 0.0f)
    uiScaler->SetMatchWidthOrHeight(width / height > ScreenShape::kReferenceAspect ? 1.0f : 0.0f);
}

}  // namespace tandem
