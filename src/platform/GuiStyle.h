#pragma once

#include "platform/Color.h"
#include "platform/TextAlignment.h"

namespace tandem::platform {

/// How the immediate-mode GUI draws a label.
struct GuiStyle {
  TextAlignment alignment = TextAlignment::UpperLeft;
  /// Pixels; 14.
  int fontSize = 14;
  Color color = Color::White();

  friend bool operator==(const GuiStyle&, const GuiStyle&) = default;
};

}  // namespace tandem::platform
