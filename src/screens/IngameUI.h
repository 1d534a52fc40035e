#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/Seconds.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class RectTransform;
class TextLabel;
}  // namespace platform

/// The in-level panel: the on-screen controls that drive both characters at once, the
/// level label, the tutorial overlay and the held-character hint.
class IngameUI : public platform::Component {
 public:
  inline static PanelInstance<IngameUI, &UIManager::ingamePanel> instance;
  /// Found through the panel registry on first use, then cached.
  static IngameUI* Instance();

  explicit IngameUI(platform::GameObject& owner);
  ~IngameUI() override;

  void PressedMoveLeftBtn();
  void PressedMoveRightBtn();
  void PressedCancelMove();
  void PressedJump();
  void PressedCancelJump();
  void PressedOpenDoorBtn();
  void PressedCancelOpenDoor();
  /// Leaves the level for the home screen.
  void PressedHomeButton();
  /// Rebuilds the current level in place.
  void PressedRestartButton();
  /// Asks for a rewarded video that skips to the next level once it is earned.
  void PressedSkipLevelBtn();
  /// A second after an earned skip: opens the popup of the skin that its video unlocked,
  /// if it did (the count itself is stored at the earn).
  void WatchAds();
  /// Whether the level is over: its outcome is settled or a result panel is open.
  [[nodiscard]] static bool LevelClosed();
  /// Whether a skip may act now: the level is not over and no overlay is leaving it.
  [[nodiscard]] static bool SkipCanAct();

  /// Types the three lines of the held-character hint, then hides it a second later.
  void ShowTutHeld();
  void HideTutHeld();

  platform::TextLabel* levelTxt = nullptr;
  platform::RectTransform* tutorial = nullptr;
  platform::GameObject* tutHeldObj = nullptr;
  platform::TextLabel* tutHeld1Txt = nullptr;
  platform::GameObject* tutHeld1Obj = nullptr;
  platform::TextLabel* tutHeld2Txt = nullptr;
  platform::TextLabel* tutHeld3Txt = nullptr;
  platform::GameObject* tutHeld2Obj = nullptr;

  /// Typing time of the hint's lines, seconds: 2.8, 1.1 and 1.25; then 1 s on screen.
  static constexpr platform::Seconds kHintLine1Duration{2.8};
  static constexpr platform::Seconds kHintLine2Duration{1.1};
  static constexpr platform::Seconds kHintLine3Duration{1.25};
  static constexpr platform::Seconds kHintHoldDuration{1.0};
  /// Time from an earned skip to counting its video, seconds; 1.
  static constexpr platform::Seconds kWatchAdsDelay{1.0};

 private:
  /// Runs when the skip's video has earned its reward.
  void SkipLevel();
  /// The skin the last earned skip's video unlocked, until WatchAds announces it.
  std::optional<int> announceSkin_;
};

}  // namespace tandem
