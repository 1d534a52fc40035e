#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/Seconds.h"
#include "platform/SingleInstance.h"

namespace tandem {

namespace platform {
class Button;
class Image;
class RewardedVideoProvider;
class TextLabel;
}  // namespace platform

/// The screen that stands for a rewarded video while one shows: over the whole window a
/// sponsor break with a countdown, a progress bar and a close button. While it is open
/// the game clock and the music are paused, as the ad provider's pause option asks.
/// Lives for the whole run, on its own canvas above every other.
class VideoUI : public platform::Component {
 public:
  /// The screen's name in scripts and docs.
  static constexpr const char* kScreenName = "video";

  inline static platform::SingleInstance<VideoUI, platform::RemoveNewer> instance;

  VideoUI(platform::GameObject& owner, platform::RewardedVideoProvider& provider);
  ~VideoUI() override;

  void OnCreate() override;
  /// Follows the provider: opens when a video starts, closes when it ends.
  void OnFrame() override;

  /// The close button: ends the video early, without the reward.
  void PressedCloseBtn();
  /// Shows for kNotReadyNoteTime that no break is loaded yet, so that a press that found
  /// none is not met with nothing at all.
  void ShowNotReady();
  [[nodiscard]] bool IsOpen() const;

  platform::GameObject* panel = nullptr;
  platform::TextLabel* countdownTxt = nullptr;
  /// Fills from the left as the break runs; hidden when the video's length is unknown.
  platform::Image* progressImg = nullptr;
  platform::GameObject* progressObj = nullptr;
  /// The note that no break is ready; outside the panel, so the screen is not open.
  platform::GameObject* notReadyObj = nullptr;
  /// Pauses the music if it plays and says whether it did; wired with the scene, empty
  /// for no music to hold.
  std::function<bool()> pauseMusic;
  /// Resumes the music that pauseMusic paused; empty for none.
  std::function<void()> resumeMusic;

  /// How long the not-ready note stays, real seconds; 2.
  static constexpr platform::Seconds kNotReadyNoteTime{2.0};

 private:
  void Open();
  void Close();
  [[nodiscard]] bool IsOwnButton(const platform::GameObject& object) const;
  void BlockGameButtons();
  void RestoreGameButtons();
  platform::RewardedVideoProvider& provider_;
  /// Whether this break holds the game clock.
  bool paused_ = false;
  bool musicPaused_ = false;
  platform::Seconds notReadyLeft_{};
  /// The buttons this break made uninteractable, given back when it ends.
  std::vector<platform::Button*> blocked_;
};

}  // namespace tandem
