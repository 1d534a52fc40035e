#pragma once

#include <vector>

#include "platform/Component.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The home screen; for now only its character display, which shows the chosen skin.
class HomeUI : public platform::Component {
 public:
  inline static HomeUI* instance = nullptr;
  static HomeUI* Instance();

  explicit HomeUI(platform::GameObject& owner) : Component(owner) {}
  ~HomeUI() override;

  /// The first time the home screen shows in a run: a refresh.
  void OnFirstFrame() override;
  /// Refresh: "Level " and the furthest level reached, and the chosen skin.
  void OnStart();
  /// Shows the pair of character graphics of the chosen skin and hides the others.
  void SetStateCharacter();
  /// Resumes at the furthest level reached.
  void PressedPlayBtn();

  platform::TextLabel* levelTxt = nullptr;
  std::vector<platform::GameObject*> graphicPlayer1s;
  std::vector<platform::GameObject*> graphicPlayer2s;
  platform::GameObject* characterHomeUI = nullptr;
};

}  // namespace tandem
