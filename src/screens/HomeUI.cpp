#include "screens/HomeUI.h"

#include <algorithm>

#include <string>

#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "progress/GameController.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"

namespace tandem {

HomeUI* HomeUI::Instance() { return UIManager::Lookup(instance, &UIManager::homePanel); }

HomeUI::~HomeUI() {
  if (instance == this) instance = nullptr;
}

void HomeUI::OnFirstFrame() { OnStart(); }

void HomeUI::OnStart() {
  if (levelTxt != nullptr && GameController::instance != nullptr)
    levelTxt->SetText("Level " + std::to_string(GameController::instance->BestLevel()));
  SetStateCharacter();
}

void HomeUI::SetStateCharacter() {
  const int skin = GameController::instance != nullptr ? GameController::instance->SkinUsing() : 0;
  for (std::size_t i = 0; i < graphicPlayer1s.size(); ++i) {
    const bool shown = static_cast<int>(i) == skin;
    if (graphicPlayer1s[i] != nullptr) graphicPlayer1s[i]->SetActive(shown);
    if (i < graphicPlayer2s.size() && graphicPlayer2s[i] != nullptr) graphicPlayer2s[i]->SetActive(shown);
  }
}

}  // namespace tandem

namespace tandem {

void HomeUI::PressedPlayBtn() {
  TransitionUI* transition = TransitionUI::Instance();
  if (transition == nullptr) return;
  transition->Request(true, eTypeTransition::LevelToIngame, [this] {
    gameObject().SetActive(false);
    if (UIManager::instance != nullptr && UIManager::instance->homeObj != nullptr)
      UIManager::instance->homeObj->SetActive(false);
    GameController& progress = *GameController::instance;
    // Past the last level the end-of-content notice belongs here; until it exists, play
    // resumes at the last level rather than asking for a level that is not there.
    progress.SetLevelPlay(std::min(progress.BestLevel(), progress.maxLevel));
  });
}

}  // namespace tandem
