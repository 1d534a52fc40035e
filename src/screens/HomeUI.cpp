/*
 * Shows progress and the chosen skin on the home screen and leads to the other screens. The first
 * frame offers a skin, refreshes the panel and then passes the skin to the level's characters;
 * later refreshes go through OnStart alone. Play and Levels hide both this panel and homeObj, but
 * Play does so inside the transition's callback, whereas Levels does so immediately.
 */
#include "screens/HomeUI.h"

#include <string>

#include "level/Manager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"
#include "progress/GameController.h"
#include "screens/LevelUI.h"
#include "screens/NoticeUI.h"
#include "screens/SettingUI.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"

namespace tandem {

HomeUI* HomeUI::Instance() { return instance.Resolve(); }

HomeUI::~HomeUI() {
  instance.Release(*this);
}

void HomeUI::OnFirstFrame() {
  if (SkinPanels* skins = UIManager::Skins()) skins->MayOfferSkin(runtime().Rng());
  OnStart();
  if (Manager::instance != nullptr && GameController::instance != nullptr)
    Manager::instance->SetStateCharacter(GameController::instance->SkinUsing(), false);
}

void HomeUI::OnStart() {
  if (levelTxt != nullptr && GameController::instance != nullptr)
    levelTxt->SetText("Level " + std::to_string(GameController::instance->BestLevel()));
  SetStateCharacter();
}

void HomeUI::SetStateCharacter() {
  // Without a controller the first pair, index 0, is shown.
  const int skin = GameController::instance != nullptr ? GameController::instance->SkinUsing() : 0;
  for (std::size_t i = 0; i < graphicPlayer1s.size(); ++i) {
    // Each index is compared with the skin, so skin 1 of three shows pair 1 and hides 0 and 2; a
    // skin beyond the list hides every pair. The second list may be shorter, hence its own bounds
    // check.
    const bool shown = static_cast<int>(i) == skin;
    if (graphicPlayer1s[i] != nullptr) graphicPlayer1s[i]->SetActive(shown);
    if (i < graphicPlayer2s.size() && graphicPlayer2s[i] != nullptr) graphicPlayer2s[i]->SetActive(shown);
  }
}

}  // namespace tandem

namespace tandem {

void HomeUI::PressedShopBtn() {
  if (SkinPanels* skins = UIManager::Skins()) skins->OpenShop();
}

void HomeUI::PressedPlayBtn() {
  // Tested before the transition is requested, so the home screen stays in place behind the
  // notice.
  if (GameController::instance->BestLevel() > GameController::instance->maxLevel) {
    if (NoticeUI* notice = NoticeUI::Instance()) notice->OnStart();
    return;
  }
  TransitionUI* transition = TransitionUI::Instance();
  if (transition == nullptr) return;
  transition->Request(true, eTypeTransition::LevelToIngame, [this] {
    gameObject().SetActive(false);
    if (UIManager::instance != nullptr && UIManager::instance->homeObj != nullptr)
      UIManager::instance->homeObj->SetActive(false);
    GameController& progress = *GameController::instance;
    // Choosing or replaying an older level can leave LevelPlay below the furthest one, so Play
    // sets it back to BestLevel.
    progress.SetLevelPlay(progress.BestLevel());
  });
}

}  // namespace tandem

namespace tandem {

void HomeUI::PressedSettingBtn() {
  if (SettingUI* settings = SettingUI::Instance()) settings->OnStart();
}

void HomeUI::PressedLevelsBtn() {
  // LevelUI's back button turns on the same two objects again, so hide and show must stay in step.
  gameObject().SetActive(false);
  if (UIManager::instance != nullptr && UIManager::instance->homeObj != nullptr)
    UIManager::instance->homeObj->SetActive(false);
  if (LevelUI* levels = LevelUI::Instance()) levels->OnStart();
}

}  // namespace tandem
