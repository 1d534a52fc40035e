#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/Seconds.h"
#include "screens/PanelInstance.h"

namespace tandem {

/// The popup that announces a skin just unlocked and offers to wear it at once. The
/// button that declines appears only after kNoThankDelay, so that the offer is seen.
class RewardCharacterUI : public platform::Component {
 public:
  inline static PanelInstance<RewardCharacterUI, &UIManager::rewardCharacterPanel> instance;
  /// Found through the panel registry on first use, then cached.
  static RewardCharacterUI* Instance();

  explicit RewardCharacterUI(platform::GameObject& owner);
  ~RewardCharacterUI() override;

  /// Shows the popup for skin `idCharacterUnlock` (1 or 2), already unlocked and saved by
  /// the caller.
  void OnStart(int idCharacterUnlock);
  void ShowNoThank();
  /// Makes the announced skin the skin in use, on both characters, and closes.
  void PressedUseBtn();
  /// Closes; the skin stays unlocked for the shop.
  void PressedBackBtn();

  /// Element i shows skin i + 1.
  std::vector<platform::GameObject*> characterReward;
  platform::GameObject* noThankBtn = nullptr;

  /// Time before the no-thanks button shows, seconds; 3.
  static constexpr platform::Seconds kNoThankDelay{3.0};

 private:
  int idCharacterUnlock_ = 0;
};

}  // namespace tandem
