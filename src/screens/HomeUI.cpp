/*
 * Runs the home screen: shows the furthest level and the chosen skin, and leads on to play, shop,
 * settings and level selection. The first frame offers a skin, fills the screen through OnStart,
 * then passes the skin in use to the level manager. Display code copes without a GameController,
 * while pressing play requires one.
 */
#include "screens/HomeUI.h"

#include <algorithm>
#include <string>

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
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
  Manager* manager = Manager::instance.Maybe();
  const GameController* progress = GameController::instance.Maybe();
  if (manager != nullptr && progress != nullptr) manager->SetStateCharacter(progress->SkinUsing(), false);
}

// With a maxLevel of 30, a BestLevel of 31 reads "Level 30" and 12 reads "Level 12". A maxLevel of
// 0 or less sets no cap.
std::string HomeUI::FurthestLevelText() {
  const GameController& progress = GameController::instance.Required();
  // Past the last level BestLevel is one beyond it, a level that does not exist: the
  // last one is the furthest reached, and play opens the end-of-content notice.
  const int level = progress.maxLevel > 0 ? std::min(progress.BestLevel(), progress.maxLevel) : progress.BestLevel();
  return "Level " + std::to_string(level);
}

void HomeUI::OnStart() {
  // The controller is checked here because FurthestLevelText requires one; without it the label
  // keeps its text.
  if (levelTxt != nullptr && GameController::instance.Maybe() != nullptr) levelTxt->SetText(FurthestLevelText());
  SetStateCharacter();
}

void HomeUI::SetStateCharacter() {
  const GameController* progress = GameController::instance.Maybe();
  // Skin 0 stands in when there is no controller.
  const int skin = progress != nullptr ? progress->SkinUsing() : 0;
  for (std::size_t i = 0; i < graphicPlayer1s.size(); ++i) {
    // One index serves both characters, so entry i of each list must belong to the same skin. An
    // index outside the lists hides every graphic, and the second list may be shorter than the
    // first.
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
  const GameController& progress = GameController::instance.Required();
  // Checked before the transition is looked up, so the notice opens even when there is none.
  if (progress.BestLevel() > progress.maxLevel) {
    if (NoticeUI* notice = NoticeUI::Instance()) notice->OnStart();
    return;
  }
  TransitionUI* transition = TransitionUI::Instance();
  if (transition == nullptr) return;
  // Hiding the home screen and choosing the level are left to the callback, so a missing
  // transition leaves both untouched. It captures this, so the object has to live until the
  // callback has run.
  transition->Request(true, eTypeTransition::LevelToIngame, [this] {
    gameObject().SetActive(false);
    if (const UIManager* ui = UIManager::instance.Maybe(); ui != nullptr && ui->homeObj != nullptr)
      ui->homeObj->SetActive(false);
    GameController& now = GameController::instance.Required();
    now.SetLevelPlay(now.BestLevel());
  });
}

}  // namespace tandem

namespace tandem {

void HomeUI::PressedSettingBtn() {
  if (SettingUI* settings = SettingUI::Instance()) settings->OnStart();
}

void HomeUI::PressedLevelsBtn() {
  // Unlike play, this hides the home screen at once, with no transition in between.
  gameObject().SetActive(false);
  if (const UIManager* ui = UIManager::instance.Maybe(); ui != nullptr && ui->homeObj != nullptr)
    ui->homeObj->SetActive(false);
  if (LevelUI* levels = LevelUI::Instance()) levels->OnStart();
}

}  // namespace tandem
