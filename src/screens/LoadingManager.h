#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace tandem {

namespace platform {
class Image;
class TextLabel;
}  // namespace platform

/// The loading screen: caps the frame rate, then loads the game scene behind a progress
/// bar and switches to it.
class LoadingManager : public platform::Component {
 public:
  explicit LoadingManager(platform::GameObject& owner) : Component(owner) {}

  void OnCreate() override;
  void OnFirstFrame() override;
  /// Starts loading `scene` (offered for controls; the first frame loads the game scene).
  void LoadLevel(int scene);

  platform::Image* loadingImg = nullptr;
  platform::TextLabel* loadingTxt = nullptr;

  /// Frame-rate cap set at creation, frames per second; 60.
  static constexpr int kFrameRateCap = 60;
  /// Pause before the load begins, seconds; 0.1.
  static constexpr platform::Seconds kStartDelay{0.1};
  /// Progress at which the load is complete but for activation; 0.9.
  static constexpr float kReadyProgress = 0.9f;
  /// Index of the game scene in the scene list; 1.
  static constexpr int kGameScene = 1;

 private:
  platform::Routine LoadAsync(int scene);
};

}  // namespace tandem
