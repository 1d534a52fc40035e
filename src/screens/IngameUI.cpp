#include "screens/IngameUI.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "platform/tweens/Tweens.h"
#include "screens/EndgameUI.h"
#include "screens/LoseGameUI.h"
#include "screens/NoticeUI.h"
#include "screens/SkinTrial.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace tandem {

IngameUI* IngameUI::Instance() { return instance.Resolve(); }

IngameUI::IngameUI(platform::GameObject& owner) : Component(owner) {
  // Invoke finds these operations by name, so the strings must match those used in SkipLevel and
  // ShowTutHeld.
  RegisterOperation("HideTutHeld", [this] { HideTutHeld(); });
  RegisterOperation("WatchAds", [this] { WatchAds(); });
}

IngameUI::~IngameUI() {
  instance.Release(*this);
}

void IngameUI::PressedMoveLeftBtn() {
  Manager::instance.Required().player1->MoveLeft();
  Manager::instance.Required().player2->MoveLeft();
}

void IngameUI::PressedMoveRightBtn() {
  Manager::instance.Required().player1->MoveRight();
  Manager::instance.Required().player2->MoveRight();
}

void IngameUI::PressedCancelMove() {
  Manager::instance.Required().player1->CancelMove();
  Manager::instance.Required().player2->CancelMove();
}

void IngameUI::PressedJump() {
  for (PlayerController* player : {Manager::instance.Required().player1, Manager::instance.Required().player2})
    if (player->HasControl()) player->Jump();
}

void IngameUI::PressedCancelJump() {
  // Released in the opposite order of the press.
  for (PlayerController* player : {Manager::instance.Required().player2, Manager::instance.Required().player1})
    if (player->HasControl()) player->CancelJump();
}

void IngameUI::PressedOpenDoorBtn() {
  for (PlayerController* player : {Manager::instance.Required().player1, Manager::instance.Required().player2})
    player->Interaction()->PressPush();
}

void IngameUI::PressedCancelOpenDoor() {
  for (PlayerController* player : {Manager::instance.Required().player1, Manager::instance.Required().player2})
    player->Interaction()->ReleasePush();
}

bool IngameUI::LevelClosed() {
  const EndgameUI* won = EndgameUI::Instance();
  const LoseGameUI* lost = LoseGameUI::Instance();
  return (won != nullptr && won->gameObject().ActiveSelf()) || (lost != nullptr && lost->gameObject().ActiveSelf()) ||
         (Manager::instance.Maybe() != nullptr && Manager::instance.Maybe()->OutcomeDecided());
}

void IngameUI::PressedHomeButton() {
  TransitionUI* transition = TransitionUI::Instance();
  // Once the door opens or a character dies the level is over: the result panel that
  // follows leads on, and leaving now would let its sequence end over the next screen.
  if (transition == nullptr || LevelClosed()) return;
  if (!transition->Request(false, eTypeTransition::IngameToHome, [] { SkinTrial::End(); })) return;
  if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) analytics->LogEvent("Lose");
}

void IngameUI::PressedRestartButton() {
  TransitionUI* transition = TransitionUI::Instance();
  if (transition == nullptr || LevelClosed()) return;
  if (!transition->Request(true, eTypeTransition::None, [] { SkinTrial::End(); })) return;
  if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) analytics->LogEvent("Lose");
}

bool IngameUI::SkipCanAct() {
  // As for home and restart: once the outcome is settled, or while the overlay takes the
  // player elsewhere, a skip would build a level under an end sequence still running.
  const TransitionUI* transition = TransitionUI::Instance();
  if (transition == nullptr || transition->IsRunning() || LevelClosed()) return false;
  const Manager* manager = Manager::instance.Maybe();
  return manager == nullptr || !manager->Leaving();
}

void IngameUI::PressedSkipLevelBtn() {
  if (!SkipCanAct()) return;
  const GameController& progress = GameController::instance.Required();
  if (progress.LevelPlay() >= progress.maxLevel) {
    // No level to skip to: the end-of-content notice, and no video.
    if (NoticeUI* notice = NoticeUI::Instance()) notice->OnStart();
    return;
  }
  if (AdsManager::instance.Maybe() == nullptr) return;
  // Looked up when the reward comes rather than captured: the service outlives this panel.
  AdsManager::instance.Required().ShowRewardedAd(
      [] {
        if (IngameUI* ingame = IngameUI::Instance()) ingame->SkipLevel();
      },
      nullptr);
}

void IngameUI::SkipLevel() {
  // The count is the player's progress toward a skin: stored at the earn, so that a game
  // closed in the next second keeps it. Only what it shows waits for WatchAds.
  SkinPanels* skins = UIManager::Skins();
  const std::optional<int> unlocked = skins != nullptr ? skins->RecordWatchedVideo() : std::nullopt;
  if (unlocked) announceSkin_ = *unlocked;
  Invoke("WatchAds", kWatchAdsDelay);
  // A break watched while the level was being settled still counts, but skips nothing.
  if (!SkipCanAct()) return;
  GameController& progress = GameController::instance.Required();
  TransitionUI::Instance()->Request(true, eTypeTransition::None, [&progress] {
    SkinTrial::End();
    progress.SetLevelPlay(progress.LevelPlay() + 1);
  });
  if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) analytics->LogEvent("Skip_Level");
}

void IngameUI::WatchAds() {
  const std::optional<int> skin = std::exchange(announceSkin_, std::nullopt);
  if (!skin) return;
  if (SkinPanels* skins = UIManager::Skins()) skins->AnnounceSkin(*skin);
}

void IngameUI::ShowTutHeld() {
  // The callbacks below use the three labels without testing them, so all must be present before
  // the chain starts. The two picture objects are optional and tested at each use.
  if (tutHeldObj == nullptr || tutHeld1Txt == nullptr || tutHeld2Txt == nullptr || tutHeld3Txt == nullptr) return;
  tutHeldObj->SetActive(true);
  tutHeld1Txt->SetText("");
  tutHeld2Txt->SetText("");
  tutHeld3Txt->SetText("");
  if (tutHeld2Obj != nullptr) tutHeld2Obj->SetActive(false);
  if (tutHeld1Obj != nullptr) tutHeld1Obj->SetActive(false);
  auto& tweens = runtime().Tween();
  // The lines take 2.8 + 1.1 + 1.25 = 5.15 seconds to type, and the hint hides 1 second later,
  // about 6.15 seconds after it opened. The callbacks capture this, so each tween is linked to the
  // component.
  tweens.TypeText(*tutHeld1Txt, "The pink quobrell is currently being held...", kHintLine1Duration)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] {
        if (tutHeld1Obj != nullptr) tutHeld1Obj->SetActive(true);
        tutHeld2Txt->SetText("");
        runtime()
            .Tween()
            .TypeText(*tutHeld2Txt, "You need to use", kHintLine2Duration)
            .SetEase(platform::Ease::Linear)
            .SetLink(*this)
            .OnComplete([this] {
              if (tutHeld2Obj != nullptr) tutHeld2Obj->SetActive(true);
              runtime()
                  .Tween()
                  .TypeText(*tutHeld3Txt, "to free your love", kHintLine3Duration)
                  .SetEase(platform::Ease::Linear)
                  .SetLink(*this)
                  .OnComplete([this] { Invoke("HideTutHeld", kHintHoldDuration); });
            });
      });
}

void IngameUI::HideTutHeld() {
  if (tutHeldObj != nullptr) tutHeldObj->SetActive(false);
}

}  // namespace tandem
