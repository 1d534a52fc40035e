#pragma once

#include "platform/scene/Component.h"
#include "platform/Vector3.h"

namespace tandem {

/// Turns its object about the vertical axis at a steady speed.
class Rotate : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  platform::Vector3 angle{};

  /// Turning speed about y, degrees per second; 100.
  static constexpr float kDegreesPerSecond = 100.0f;
};

}  // namespace tandem
