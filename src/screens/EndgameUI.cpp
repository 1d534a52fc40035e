/*
 * Records a win when the result panel opens and turns its buttons into transition requests.
 * OnStart moves LevelPlay on to the next level, and the handlers rely on that: Next leaves
 * LevelPlay as it stands, while Replay steps it back by one. OnStart must therefore run once for
 * each win, before a button is pressed.
 */
#include "screens/EndgameUI.h"

#include <algorithm>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "services/FirebaseManager.h"
#include "services/StorePage.h"
#include "screens/IngameUI.h"
#include "screens/NoticeUI.h"
#include "screens/RateUI.h"
#include "screens/SkinTrial.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"

namespace tandem {

EndgameUI* EndgameUI::Instance() { return instance.Resolve(); }

EndgameUI::~EndgameUI() {
  instance.Release(*this);
}

void EndgameUI::OnStart() {
  GameController& progress = GameController::instance.Required();
  gameObject().SetActive(true);
  if (levelTxt != nullptr) levelTxt->SetText("Level " + std::to_string(progress.LevelPlay()));
  SkinTrial::EndBehindPanel();
  if (IngameUI* ingame = IngameUI::Instance(); ingame != nullptr && ingame->tutorial != nullptr)
    ingame->tutorial->gameObject().SetActive(false);

  // The won level must be stored, and the label above set, before LevelPlay moves on; afterwards
  // it names the next level.
  progress.levelUnlock.push_back(progress.LevelPlay());
  progress.SaveIntList(GameplayVariables::levelUnlock, progress.levelUnlock);
  progress.SetLevelPlay(progress.LevelPlay() + 1);

  // LevelPlay is already the next level, so winning level 10 makes it 11 and passes. Later wins
  // pass too; the search below keeps the grant and its popup to one time.
  if (progress.LevelPlay() > kProgressSkinLevel) {
    const auto& skins = progress.skinUnlock;
    if (std::find(skins.begin(), skins.end(), kProgressSkin) == skins.end()) {
      progress.skinUnlock.push_back(kProgressSkin);
      progress.SaveIntList(GameplayVariables::skinUnlock, progress.skinUnlock);
      if (SkinPanels* popups = UIManager::Skins()) popups->AnnounceSkin(kProgressSkin);
    }
  }
  if (progress.Rate() != 0) return;
  // Both values have to match: winning level 5 again while BestLevel is 9 gives LevelPlay 6, yet
  // no popup.
  const bool firstPoint = progress.BestLevel() == kRatePoints[0] && progress.LevelPlay() == kRatePoints[0];
  const bool secondPoint = progress.BestLevel() == kRatePoints[1] && progress.LevelPlay() == kRatePoints[1];
  if (firstPoint || secondPoint)
    if (RateUI* rate = RateUI::Instance()) rate->OnStart();
}

}  // namespace tandem

namespace tandem {

void EndgameUI::PressedNextBtn() {
  TransitionUI* transition = TransitionUI::Instance();
  if (transition == nullptr) return;
  // Winning the last level leaves LevelPlay one past maxLevel, so there is no next level to
  // request.
  if (GameController::instance.Required().LevelPlay() > GameController::instance.Required().maxLevel) {
    if (NoticeUI* notice = NoticeUI::Instance()) notice->OnStart();
    return;
  }
  transition->Request(true, eTypeTransition::EndGameToIngame);
}

void EndgameUI::PressedHomeBtn() {
  if (TransitionUI* transition = TransitionUI::Instance()) transition->Request(false, eTypeTransition::EndGameToHome);
}

void EndgameUI::PressedReplayBtn() {
  TransitionUI* transition = TransitionUI::Instance();
  GameController& progress = GameController::instance.Required();
  // LevelPlay is the level after the one won; at 1 no level was won to replay.
  if (transition == nullptr || progress.LevelPlay() <= 1) return;
  // The step back goes with the request as a callback: after winning level 7, LevelPlay is 8 and
  // the callback makes it 7.
  transition->Request(true, eTypeTransition::EndGameToIngame,
                      [&progress] { progress.SetLevelPlay(progress.LevelPlay() - 1); });
}

}  // namespace tandem

namespace tandem {

void EndgameUI::PressedBanner() {
  if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) analytics->LogEvent("Cross_Promotion");
  StorePage::Open(runtime(), bannerUrl);
}

}  // namespace tandem
