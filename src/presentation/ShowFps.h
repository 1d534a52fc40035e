#pragma once

#include <string>

#include "platform/Component.h"

namespace tandem {

/// Caps the frame rate at 60 and draws the smoothed frame time and rate in red in the
/// upper left corner.
class ShowFps : public platform::Component {
 public:
  using Component::Component;
  void OnCreate() override;
  void OnFrame() override;
  void OnGui(platform::ImmediateGui& gui) override;

  /// The readout text for a smoothed frame time, e.g. "16.6 ms (60 fps)".
  [[nodiscard]] static std::string Format(float deltaTime);

  /// Smoothed frame time, seconds.
  float deltaTime = 0.0f;

  /// Target frame rate set at creation, frames per second; 60.
  static constexpr int kTargetFrameRate = 60;
  /// Weight of each new frame in the smoothing; 0.1.
  static constexpr float kSmoothing = 0.1f;
};

}  // namespace tandem
