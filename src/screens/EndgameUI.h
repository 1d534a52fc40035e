#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The result panel of a won level. Opening it is the moment a win is recorded.
class EndgameUI : public platform::Component {
 public:
  inline static PanelInstance<EndgameUI, &UIManager::endGamePanel> instance;
  static EndgameUI* Instance();

  explicit EndgameUI(platform::GameObject& owner) : Component(owner) {}
  ~EndgameUI() override;

  /// Shows the panel and records the win: won levels, next level, skin 1 after level 10,
  /// and the rating popup after the wins of levels 5 and 15 while not rated.
  void OnStart();
  /// Plays the next level, or (past the last one) opens the end-of-content notice.
  void PressedNextBtn();
  void PressedHomeBtn();
  /// Plays the level just won again.
  void PressedReplayBtn();
  /// Reports "Cross_Promotion" and opens the companion app's page; the panel stays.
  void PressedBanner();

  platform::TextLabel* levelTxt = nullptr;
  /// Address the banner opens: the companion app's store page, set with the scene.
  std::string bannerUrl;

  /// Furthest level and level to play, both equal, at which the rating popup is offered:
  /// after the wins of levels 5 and 15; 6 and 16.
  static constexpr int kRatePoints[2] = {6, 16};

  /// Skin granted for progress, and the level after which it is granted; 1 and 10.
  static constexpr int kProgressSkin = 1;
  static constexpr int kProgressSkinLevel = 10;
};

}  // namespace tandem
