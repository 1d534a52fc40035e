#pragma once

#include "platform/Component.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The panel of a lost level; opened by the lose sequence half a second after a death.
class LoseGameUI : public platform::Component {
 public:
  inline static LoseGameUI* instance = nullptr;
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
