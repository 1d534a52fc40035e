#pragma once

#include <string_view>

#include "platform/ui/GuiStyle.h"
#include "platform/ui/ScreenRect.h"

namespace tandem::platform {

/// Drawing target of the immediate-mode GUI pass (step 8 of a frame): components draw into
/// it from OnGui, in screen pixels with the origin at the top-left corner. Nothing drawn
/// persists; each pass draws afresh.
class ImmediateGui {
 public:
  virtual ~ImmediateGui() = default;

  /// Draws `text` inside `rect`, placed and styled by `style`.
  virtual void Label(ScreenRect rect, std::string_view text, const GuiStyle& style) = 0;
};

}  // namespace tandem::platform
