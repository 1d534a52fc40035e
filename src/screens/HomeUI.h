#pragma once

#include <string>

#include <vector>

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The home screen: the furthest level reached, both characters in the chosen skin, and
/// the ways into play, the level select, the settings and the skin shop.
class HomeUI : public platform::Component {
 public:
  inline static PanelInstance<HomeUI, &UIManager::homePanel> instance;
  static HomeUI* Instance();

  explicit HomeUI(platform::GameObject& owner) : Component(owner) {}
  ~HomeUI() override;

  /// The first time the home screen shows in a run: a refresh, and the chosen skin on
  /// both characters.
  void OnFirstFrame() override;
  /// Refresh: "Level " and the furthest level reached, and the chosen skin.
  void OnStart();
  /// "Level 12": the furthest level reached, the last one once every level is won.
  [[nodiscard]] static std::string FurthestLevelText();
  /// Shows the pair of character graphics of the chosen skin and hides the others.
  void SetStateCharacter();
  /// Resumes at the furthest level reached; past the last level, opens the notice.
  void PressedPlayBtn();
  /// Opens the skin shop.
  void PressedShopBtn();

  /// Opens the settings popup.
  void PressedSettingBtn();
  /// Hides the home screen and opens the level select over the home background.
  void PressedLevelsBtn();

  platform::TextLabel* levelTxt = nullptr;
  std::vector<platform::GameObject*> graphicPlayer1s;
  std::vector<platform::GameObject*> graphicPlayer2s;
  platform::GameObject* characterHomeUI = nullptr;
};

}  // namespace tandem
