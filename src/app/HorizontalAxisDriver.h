#pragma once

#include "platform/scene/Component.h"

namespace tandem {

/// Lets the raw "Horizontal" axis (a controller's stick, the arrow keys) steer both
/// characters through the same in-level handlers as the arrow buttons: a push past the
/// dead zone presses left or right, back to the middle releases.
class HorizontalAxisDriver : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;

  /// Axis value beyond which a direction counts as held; 0.5.
  static constexpr float kThreshold = 0.5f;

 private:
  int direction_ = 0;
};

}  // namespace tandem
