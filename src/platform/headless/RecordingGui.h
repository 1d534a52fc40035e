#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ImmediateGui.h"

namespace tandem::platform {

/// An immediate-mode GUI that draws nothing and keeps every call, for tests and headless
/// runs.
class RecordingGui : public ImmediateGui {
 public:
  struct LabelCall {
    ScreenRect rect;
    std::string text;
    GuiStyle style;

    friend bool operator==(const LabelCall&, const LabelCall&) = default;
  };

  void Label(ScreenRect rect, std::string_view text, const GuiStyle& style) override;

  [[nodiscard]] const std::vector<LabelCall>& Labels() const { return labels_; }
  void Clear() { labels_.clear(); }

 private:
  std::vector<LabelCall> labels_;
};

}  // namespace tandem::platform
