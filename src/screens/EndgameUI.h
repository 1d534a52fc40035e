#pragma once

#include "platform/Component.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The result panel of a won level. Opening it is the moment a win is recorded.
class EndgameUI : public platform::Component {
 public:
  inline static EndgameUI* instance = nullptr;
  static EndgameUI* Instance();

  explicit EndgameUI(platform::GameObject& owner) : Component(owner) {}
  ~EndgameUI() override;

  /// Shows the panel and records the win: won levels, next level, skin 1 after level 10.
  void OnStart();
  /// Plays the next level, or (past the last one) goes back to the home screen.
  void PressedNextBtn();
  void PressedHomeBtn();
  /// Plays the level just won again.
  void PressedReplayBtn();

  platform::TextLabel* levelTxt = nullptr;

  /// Skin granted for progress, and the level after which it is granted; 1 and 10.
  static constexpr int kProgressSkin = 1;
  static constexpr int kProgressSkinLevel = 10;
};

}  // namespace tandem
