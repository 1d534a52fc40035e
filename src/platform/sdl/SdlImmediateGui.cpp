/*
 * Collects the labels of a GUI pass and draws them later in one go. Each call stores its
 * rectangle, its text already made plain and its style, and drawing walks that list in order.
 * Drawing leaves the list as it is, so it must be cleared before the next frame's labels come in,
 * or the old ones are drawn again.
 */
#include "platform/sdl/SdlImmediateGui.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/PlainText.h"
#include "platform/sdl/SdlText.h"

namespace tandem::platform {

void SdlImmediateGui::Label(ScreenRect rect, std::string_view text, const GuiStyle& style) {
  labels_.push_back({rect, PlainText::Of(text, true), style});
}

ScreenRect SdlImmediateGui::PlateAround(const ScreenRect& bounds, const GuiStyle& style) {
  // Sideways the full margin is added, above and below half of it: at font size 20 the margin is
  // 6, so text at (100, 50) sized 80 by 20 gets a plate at (94, 47) sized 92 by 26.
  const float margin = kGuiPlateMargin * static_cast<float>(style.fontSize);
  return {bounds.x - margin, bounds.y - margin * 0.5f, bounds.width + 2.0f * margin, bounds.height + margin};
}

void SdlImmediateGui::Draw(SdlText& text, SDL_Renderer* renderer) const {
  for (const LabelCall& label : labels_) {
    const float size = static_cast<float>(label.style.fontSize);
    const Color plate = label.style.background;
    if (plate.a > 0.0f && renderer != nullptr) {
      if (const auto bounds = text.Bounds(label.text, label.rect, size, label.style.alignment)) {
        const ScreenRect r = PlateAround(*bounds, label.style);
        const SDL_FRect fill{r.x, r.y, r.width, r.height};
        auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, channel(plate.r), channel(plate.g), channel(plate.b), channel(plate.a));
        SDL_RenderFillRectF(renderer, &fill);
      }
    }
    text.Draw(label.text, label.rect, size, label.style.alignment, label.style.color);
  }
}

}  // namespace tandem::platform
