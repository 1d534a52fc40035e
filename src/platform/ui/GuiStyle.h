#pragma once

#include "platform/Color.h"
#include "platform/ui/TextAlignment.h"

namespace tandem::platform {

/// How the immediate-mode GUI draws a label.
struct GuiStyle {
  TextAlignment alignment = TextAlignment::UpperLeft;
  /// Pixels; 14.
  int fontSize = 14;
  Color color = Color::White();
  /// A plate drawn behind the text, a little larger than it; none while transparent (the
  /// default), for a line that must stay readable over whatever lies beneath.
  Color background{0.0f, 0.0f, 0.0f, 0.0f};

  friend bool operator==(const GuiStyle&, const GuiStyle&) = default;
};

}  // namespace tandem::platform
