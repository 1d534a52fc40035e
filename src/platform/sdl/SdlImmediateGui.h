#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ImmediateGui.h"

struct SDL_Renderer;

namespace tandem::platform {

class SdlText;

/// How far a label's plate reaches beyond its text, as a share of the font size; 0.3.
inline constexpr float kGuiPlateMargin = 0.3f;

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

  /// Draws this frame's labels in call order, each over its plate when it has one.
  void Draw(SdlText& text, SDL_Renderer* renderer) const;
  /// Where a label's plate goes around text drawn at `bounds`.
  [[nodiscard]] static ScreenRect PlateAround(const ScreenRect& bounds, const GuiStyle& style);
  void Clear() { labels_.clear(); }
  [[nodiscard]] const std::vector<LabelCall>& Labels() const { return labels_; }

 private:
  std::vector<LabelCall> labels_;
};

}  // namespace tandem::platform
