#pragma once

#include "platform/Component.h"

namespace tandem {

namespace platform {
class CanvasScaler;
}

/// Makes a canvas scale with the screen height on screens wider than 16:9 and with the
/// width otherwise. Acts once, when created.
class MoveMobile : public platform::Component {
 public:
  using Component::Component;
  void OnCreate() override;

  platform::CanvasScaler* uiScaler = nullptr;
  /// Screen size in pixels when the component was created.
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace tandem
