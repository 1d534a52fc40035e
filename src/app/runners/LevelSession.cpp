/*
 * Builds a level through the game's own managers, plays script events as on-screen button presses,
 * and turns what the game shows after each frame into notes. BuildLevel ends in Observe, which
 * resets the state that PostDueEvents and Poll work on; until then both do nothing. Due events are
 * posted ahead of a frame and reach the buttons through Press. After the frame, Poll compares the
 * characters, door and panels with what it last saw, so it notes changes rather than states.
 */
#include "app/runners/LevelSession.h"

#include "app/panels/IngameScreen.h"
#include "platform/ui/Button.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/scene/Runtime.h"
#include "progress/GameController.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LoseGameUI.h"
#include "screens/UIManager.h"

namespace tandem {

bool LevelSession::GameSceneReady() const {
  const Manager* manager = Manager::instance.Maybe();
  return manager != nullptr && manager->player1 != nullptr && GameController::instance.Maybe() != nullptr &&
         runtime_.Time().FrameCount() > 0 && manager->width > 0.0f;
}

// With a pattern of 6, frame 12 passes, while a scene that comes up on frame 13 waits until frame
// 18.
bool LevelSession::ReadyToBuild() const {
  return GameSceneReady() && runtime_.Time().FrameCount() % kStepPatternFrames == 0;
}

void LevelSession::BuildLevel(int number) {
  Manager& manager = Manager::instance.Required();
  GameController& progress = GameController::instance.Required();
  progress.SetLevelPlay(number);
  manager.SetStateCharacter(progress.SkinUsing(), false);
  manager.RecycleEndGame();
  // A result panel still active from an earlier play would make the next Poll report an outcome at
  // once, because Observe sets the outcome back to Playing.
  if (EndgameUI* won = EndgameUI::Instance()) won->gameObject().SetActive(false);
  if (LoseGameUI* lost = LoseGameUI::Instance()) lost->gameObject().SetActive(false);
  // The game opens on the home screen; a level built straight away leaves it, and the
  // special offer its first frame may have opened.
  if (const UIManager* ui = UIManager::instance.Maybe())
    for (platform::GameObject* screen : {ui->homePanel, ui->homeObj, ui->levelPanel, ui->specialOfferPanel})
      if (screen != nullptr) screen->SetActive(false);
  // Level numbers start at 1 but OnStart counts from 0, so level 1 is passed as 0.
  manager.OnStart(number - 1);
  if (IngameUI* ingame = IngameUI::Instance()) ingame->gameObject().SetActive(true);
  Observe(progress.LevelPlay());  // the manager moves on over numbers without a level
}

void LevelSession::Observe(int number) {
  level_ = number;
  builtAt_ = runtime_.Time().Now();
  built_ = true;
  // The script itself is kept, so building again replays it from its first event.
  nextEvent_ = 0;
  alive_[0] = alive_[1] = true;
  doorOpened_ = false;
  outcome_ = Outcome::Playing;
}

platform::Seconds LevelSession::Elapsed() const { return runtime_.Time().Now() - builtAt_; }

void LevelSession::Press(InputScript::Button button, InputScript::Action action) {
  IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr || Manager::instance.Maybe() == nullptr) return;
  if (action == InputScript::Action::Tap || action == InputScript::Action::TapIfShown) {
    Press(button, InputScript::Action::Press);
    Press(button, InputScript::Action::Release);
    return;
  }
  const auto* screen = ingame->gameObject().GetComponent<ScreenOf<IngameScreen>>();
  if (screen == nullptr) return;
  // Through the on-screen buttons, as a finger: what they do, and which arrow is still
  // held, is the same for a level script as for a player.
  platform::Button* IngameScreen::*const kButtons[] = {&IngameScreen::left, &IngameScreen::right, &IngameScreen::jump,
                                                       &IngameScreen::push};
  // The enumerator's value is the index, so the table must keep the order of InputScript::Button.
  platform::Button* pressed = screen->screen.*kButtons[static_cast<int>(button)];
  if (pressed == nullptr) return;
  if (action == InputScript::Action::Press) {
    pressed->PointerDown();
  } else {
    pressed->PointerUp(true);
  }
}

void LevelSession::PostDueEvents(platform::Seconds frameEnd) {
  if (!built_ || !script_) return;
  const auto& events = script_->Events();
  // Stops at the first event not yet due, so events must be in time order. For a build at 2.00 s,
  // an event at 0.10 s goes out with the frame ending at 2.10 s; the epsilon keeps rounding from
  // pushing it one frame later.
  while (nextEvent_ < events.size() && builtAt_ + events[nextEvent_].time <= frameEnd + platform::kTimeEpsilon) {
    const auto event = events[nextEvent_++];
    runtime_.PostInput([event] { Press(event.button, event.action); });
  }
}

std::vector<LevelSession::Note> LevelSession::Poll() {
  std::vector<Note> notes;
  const Manager* manager = Manager::instance.Maybe();
  if (!built_ || manager == nullptr) return notes;
  const platform::Seconds now = Elapsed();
  const PlayerController* players[2] = {manager->player1, manager->player2};
  for (int i = 0; i < 2; ++i) {
    const bool alive = players[i]->gameObject().ActiveSelf();
    // A character hidden after the outcome is known is not noted as a death, though its state is
    // still tracked.
    if (alive_[i] && !alive && outcome_ == Outcome::Playing)
      notes.push_back({now, "character " + std::to_string(i + 1) + " died"});
    alive_[i] = alive;
  }
  if (!doorOpened_ && manager->door->doorActivated) {
    doorOpened_ = true;
    notes.push_back({now, "door opened"});
  }
  // The first panel seen settles the outcome until the next Observe; if both are active in one
  // frame, the win counts.
  if (outcome_ == Outcome::Playing) {
    const EndgameUI* won = EndgameUI::Instance();
    const LoseGameUI* lost = LoseGameUI::Instance();
    if (won != nullptr && won->gameObject().ActiveSelf()) {
      outcome_ = Outcome::Won;
      outcomeAt_ = now;
      notes.push_back({now, "result panel opened"});
    } else if (lost != nullptr && lost->gameObject().ActiveSelf()) {
      outcome_ = Outcome::Lost;
      outcomeAt_ = now;
      notes.push_back({now, "lost panel opened"});
    }
  }
  return notes;
}

}  // namespace tandem
