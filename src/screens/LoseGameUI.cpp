/*
 * Shows the number of the lost level and, from its two buttons, asks the transition overlay for a
 * replay or the home screen. A press does not hide the panel itself: that is left to the callback
 * passed with the request, so without an overlay the panel stays open.
 */
#include "screens/LoseGameUI.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "screens/SkinTrial.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"

namespace tandem {

LoseGameUI* LoseGameUI::Instance() { return instance.Resolve(); }

LoseGameUI::~LoseGameUI() {
  instance.Release(*this);
}

void LoseGameUI::OnStart() {
  if (levelTxt != nullptr) levelTxt->SetText("Level " + std::to_string(GameController::instance.Required().LevelPlay()));
  gameObject().SetActive(true);
  SkinTrial::EndBehindPanel();
}

}  // namespace tandem

namespace tandem {

void LoseGameUI::PressedRestart() {
  if (TransitionUI* transition = TransitionUI::Instance())
    transition->Request(true, eTypeTransition::EndGameToIngame, [this] { gameObject().SetActive(false); });
}

void LoseGameUI::PressedMenu() {
  if (TransitionUI* transition = TransitionUI::Instance())
    transition->Request(false, eTypeTransition::EndGameToHome, [this] { gameObject().SetActive(false); });
}

}  // namespace tandem
