#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ImmediateGui.h"

namespace tandem::platform {

class SdlText;

/// The immediate-mode GUI of a window. The runtime's GUI pass runs inside the frame, before
/// anything is drawn, so labels are kept here and drawn over the canvases afterwards;
/// Clear() starts the next frame's list.
class SdlImmediateGui final : public ImmediateGui {
 public:
  struct LabelCall {
    ScreenRect rect;
    std::string text;
    GuiStyle style;
  };

  void Label(ScreenRect rect, std::string_view text, const GuiStyle& style) override;

  /// Draws this frame's labels in call order.
  void Draw(SdlText& text) const;
  void Clear() { labels_.clear(); }
  [[nodiscard]] const std::vector<LabelCall>& Labels() const { return labels_; }

 private:
  std::vector<LabelCall> labels_;
};

}  // namespace tandem::platform
