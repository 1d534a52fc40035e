#pragma once

#include "platform/scene/Component.h"

namespace tandem {

namespace platform {
class CanvasScaler;
}

/// Makes a canvas scale with the screen height on screens wider than 16:9 and with the
/// width otherwise. Acts when created and again whenever the screen changes size, so a
/// resized window or a new full-screen mode keeps the user interface whole.
class MoveMobile : public platform::Component {
 public:
  using Component::Component;
  void OnCreate() override;
  void OnFrame() override;

  platform::CanvasScaler* uiScaler = nullptr;
  /// Screen size in pixels when the canvas was last fitted.
  float width = 0.0f;
  float height = 0.0f;

 private:
  void Refit();
};

}  // namespace tandem
