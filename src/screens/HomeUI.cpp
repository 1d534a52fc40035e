#include "screens/HomeUI.h"

#include <algorithm>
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

std::string HomeUI::FurthestLevelText() {
  const GameController& progress = *GameController::instance;
  // Past the last level BestLevel is one beyond it, a level that does not exist: the
  // last one is the furthest reached, and play opens the end-of-content notice.
  const int level = progress.maxLevel > 0 ? std::min(progress.BestLevel(), progress.maxLevel) : progress.BestLevel();
  return "Level " + std::to_string(level);
}

void HomeUI::OnStart() {
  if (levelTxt != nullptr && GameController::instance != nullptr) levelTxt->SetText(FurthestLevelText());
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

void HomeUI::PressedShopBtn() {
  if (SkinPanels* skins = UIManager::Skins()) skins->OpenShop();
}

void HomeUI::PressedPlayBtn() {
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
    progress.SetLevelPlay(progress.BestLevel());
  });
}

}  // namespace tandem

namespace tandem {

void HomeUI::PressedSettingBtn() {
  if (SettingUI* settings = SettingUI::Instance()) settings->OnStart();
}

void HomeUI::PressedLevelsBtn() {
  gameObject().SetActive(false);
  if (UIManager::instance != nullptr && UIManager::instance->homeObj != nullptr)
    UIManager::instance->homeObj->SetActive(false);
  if (LevelUI* levels = LevelUI::Instance()) levels->OnStart();
}

}  // namespace tandem
