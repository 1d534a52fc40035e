#pragma once

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The panel of a lost level; opened by the lose sequence half a second after a death.
class LoseGameUI : public platform::Component {
 public:
  inline static PanelInstance<LoseGameUI, &UIManager::losePanel> instance;
  static LoseGameUI* Instance();

  explicit LoseGameUI(platform::GameObject& owner) : Component(owner) {}
  ~LoseGameUI() override;

  void OnStart();
  /// Plays the lost level again.
  void PressedRestart();
  void PressedMenu();

  platform::TextLabel* levelTxt = nullptr;
};

}  // namespace tandem
