/*
 * Sizes and positions the corner buttons and the title from one number, the height in canvas units
 * of the strip between the level's top edge and the screen's. World height becomes screen pixels
 * through the camera, then canvas units through the scaler. Both callbacks run the same placement,
 * which returns early while its recorded inputs are unchanged.
 */
#include "presentation/HudLayout.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "platform/scene/Transform.h"

namespace tandem {

// A band of 124 gives 124 - 24 = 100. Below 80 the result stays at 56, so a button can then be
// taller than the space left for it.
float HudLayout::ButtonSizeFor(float bandHeight) {
  return std::clamp(bandHeight - 2.0f * kMargin, kMinButton, kMaxButton);
}

void HudLayout::OnFirstFrame() { Place(); }
void HudLayout::OnFrame() { Place(); }

void HudLayout::Place() {
  const auto& screen = runtime().Display();
  const platform::Camera* camera = platform::Camera::Main(runtime());
  // Returning before the inputs are recorded means the placement is tried again on the next frame.
  if (camera == nullptr || scaler == nullptr || screen.Width() <= 0 || screen.Height() <= 0) return;
  const float pixelsPerCanvasUnit = scaler->ScaleFactor(screen.Width(), screen.Height());
  const Inputs inputs{camera,         camera->transform().Position().y, camera->OrthographicSize(), screen.Width(),
                      screen.Height(), pixelsPerCanvasUnit,             levelTop};
  if (placedFor_ == inputs) return;
  placedFor_ = inputs;
  const float levelTopPixels = camera->WorldToScreenPoint({0.0f, levelTop, 0.0f}).y;
  // A level top above the screen's edge would give a negative height, which counts as no band.
  const float band = std::max(0.0f, (static_cast<float>(screen.Height()) - levelTopPixels) / pixelsPerCanvasUnit);
  const float size = ButtonSizeFor(band);
  // Along the top edge: a taller band (a tall window) leaves the rest of it as sky.
  const float centreY = -(kMargin + size * 0.5f);
  float x = kMargin;
  for (platform::RectTransform* button : cornerButtons) {
    // An empty entry takes no room, because x does not advance.
    if (button == nullptr) continue;
    button->SetSize({size, size});
    button->SetAnchoredPosition({x + size * 0.5f, centreY});
    x += size + kMargin;
  }
  x = kMargin;
  for (platform::RectTransform* button : rightCornerButtons) {
    if (button == nullptr) continue;
    button->SetSize({size, size});
    button->SetAnchoredPosition({-(x + size * 0.5f), centreY});
    x += size + kMargin;
  }
  if (title != nullptr) {
    title->SetSize({kTitleWidth, size});
    title->SetAnchoredPosition({0.0f, centreY});
    if (auto* label = title->gameObject().GetComponent<platform::TextLabel>()) label->SetFontSize(size * kTitleFontRatio);
  }
}

}  // namespace tandem
