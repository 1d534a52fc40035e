/*
 * Copies each label's text, so the record does not depend on the caller's view.
 */
#include "platform/headless/RecordingGui.h"

namespace tandem::platform {

void RecordingGui::Label(ScreenRect rect, std::string_view text, const GuiStyle& style) {
  labels_.push_back({rect, std::string(text), style});
}

}  // namespace tandem::platform
