/*
 * Queues labels with their text already passed through PlainText::Of, then replays them to
 * SdlText; Draw leaves the queue intact, so it grows until Clear empties it.
 */
#include "platform/sdl/SdlImmediateGui.h"

#include "platform/sdl/PlainText.h"
#include "platform/sdl/SdlText.h"

namespace tandem::platform {

void SdlImmediateGui::Label(ScreenRect rect, std::string_view text, const GuiStyle& style) {
  labels_.push_back({rect, PlainText::Of(text, true), style});
}

void SdlImmediateGui::Draw(SdlText& text) const {
  for (const LabelCall& label : labels_)
    text.Draw(label.text, label.rect, static_cast<float>(label.style.fontSize), label.style.alignment,
              label.style.color);
}

}  // namespace tandem::platform
