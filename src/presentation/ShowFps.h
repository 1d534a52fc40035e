#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace tandem {

/// Caps the frame rate at 60 and draws the smoothed frame time and rate in red in the
/// upper left corner. In a window, whose loop measures where each frame's time goes, a
/// second line splits it into update, physics, draw list and present.
class ShowFps : public platform::Component {
 public:
  /// Smoothed milliseconds of each part of a frame (see platform::FrameBudget).
  struct Split {
    double update = 0.0;
    double physics = 0.0;
    double drawList = 0.0;
    double present = 0.0;
  };

  using Component::Component;
  void OnCreate() override;
  void OnFrame() override;
  void OnGui(platform::ImmediateGui& gui) override;

  /// The readout text for a smoothed frame time, e.g. "16.6 ms (60 fps)".
  [[nodiscard]] static std::string Format(float deltaTime);
  /// The second line, e.g. "update 0.21  physics 0.13  draw list 0.05  present 2.40 ms".
  [[nodiscard]] static std::string Format(const Split& split);

  /// Smoothed frame time, seconds.
  float deltaTime = 0.0f;
  /// Smoothed split of the frames before this one.
  Split split;

  /// Target frame rate set at creation, frames per second; 60.
  static constexpr int kTargetFrameRate = 60;
  /// Weight of each new frame in the smoothing; 0.1.
  static constexpr float kSmoothing = 0.1f;
};

}  // namespace tandem
