/*
 * Fades a full-screen cover in, swaps level and panels behind it, and fades it out again. Request
 * is the gate: it turns callers away while a fade runs, stores what is wanted in two fields and
 * starts the routine. The routine reads those fields only at the midpoint, so they must stay as
 * they are until then.
 */
#include "screens/TransitionUI.h"

#include <string>

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/Log.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LevelUI.h"
#include "screens/UIManager.h"

namespace tandem {
namespace {

/// Frames of the fade each way; the animation advances one step a frame.
constexpr int kFadeSteps = 18;

void Show(platform::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void WriteLevel(platform::TextLabel* label, int level) {
  if (label != nullptr) label->SetText("Level " + std::to_string(level));
}

}  // namespace

TransitionUI* TransitionUI::Instance() { return instance.Resolve(); }

TransitionUI::~TransitionUI() {
  instance.Release(*this);
}

void TransitionUI::OnStart() {
  gameObject().SetActive(true);
  animation_ = StartRoutine(Animate());
}

void TransitionUI::SetCover(float opacity) {
  if (cover == nullptr) return;
  auto tint = cover->Tint();
  tint.a = opacity;
  cover->SetColor(tint);
}

platform::Routine TransitionUI::Animate() {
  // Each half is 18 steps of 0.3 / 18, about 0.0167 seconds.
  const platform::WaitSeconds step{kHalfDuration * (1.0 / kFadeSteps)};
  // Opacity climbs from 1/18 to 1, and the full cover stays for one step before the swap behind
  // it.
  for (int i = 1; i <= kFadeSteps; ++i) {
    SetCover(static_cast<float>(i) / kFadeSteps);
    co_await step;
  }
  Activion();
  // Starts at 17/18, as the cover is already full, and ends at 0 so that nothing is left over the
  // screen.
  for (int i = kFadeSteps - 1; i >= 0; --i) {
    SetCover(static_cast<float>(i) / kFadeSteps);
    co_await step;
  }
  EndActivion();
}

void TransitionUI::Activion() {
  Manager& manager = Manager::instance.Required();
  const GameController& progress = GameController::instance.Required();
  // Comes before the build, and also runs when no new level is asked for.
  manager.RecycleEndGame();
  if (createNewLevel) {
    // LevelPlay counts from 1 and the templates from 0, so level 7 is built from template 6.
    if (manager.HasTemplate(progress.LevelPlay() - 1)) {
      manager.OnStart(progress.LevelPlay() - 1);
    } else {
      // Requesters check the range; an unchecked one must not stop the game.
      runtime().Logger().Error("there is no level " + std::to_string(progress.LevelPlay()) + " to build");
    }
  }
  UIManager* ui = UIManager::instance.Maybe();
  IngameUI* ingame = IngameUI::Instance();
  HomeUI* home = HomeUI::Instance();
  switch (eTypeTransition) {
    case Kind::None:
      break;
    case Kind::LevelToIngame:
      Show(ui->levelPanel, false);
      Show(ui->ingamePanel, true);
      if (ingame != nullptr) WriteLevel(ingame->levelTxt, progress.LevelPlay());
      break;
    case Kind::EndGameToIngame:
      Show(ui->endGamePanel, false);
      Show(ui->ingamePanel, true);
      if (ingame != nullptr) WriteLevel(ingame->levelTxt, progress.LevelPlay());
      break;
    case Kind::IngameToHome:
      Show(ui->homePanel, true);
      Show(ui->ingamePanel, false);
      Show(manager.homeBG, true);
      if (manager.ingameBG != nullptr) manager.ingameBG->gameObject().SetActive(false);
      Show(ui->homeObj, true);
      if (home != nullptr && home->levelTxt != nullptr) home->levelTxt->SetText(HomeUI::FurthestLevelText());
      break;
    case Kind::EndGameToHome:
      Show(ui->endGamePanel, false);
      Show(ui->ingamePanel, false);
      // This route starts the level screen through its own OnStart and leaves the home panel's
      // visibility alone, but still refreshes the home label.
      if (LevelUI* levels = LevelUI::Instance()) levels->OnStart();
      if (home != nullptr && home->levelTxt != nullptr) home->levelTxt->SetText(HomeUI::FurthestLevelText());
      break;
  }
}

bool TransitionUI::Request(bool buildLevel, Kind kind, const std::function<void()>& justBefore) {
  if (IsRunning()) return false;
  // Runs only for an accepted request and ahead of LeaveLevel and the fade, so a level number set
  // here is the one the midpoint builds.
  if (justBefore) justBefore();
  createNewLevel = buildLevel;
  eTypeTransition = kind;
  if (Manager* manager = Manager::instance.Maybe()) manager->LeaveLevel();
  OnStart();
  return true;
}

void TransitionUI::EndActivion() {
  // Only the kind is reset; createNewLevel keeps its value until the next request overwrites it.
  eTypeTransition = Kind::None;
  gameObject().SetActive(false);
}

}  // namespace tandem
