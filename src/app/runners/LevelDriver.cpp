#include "app/runners/LevelDriver.h"

#include <ostream>

#include "app/runners/HeadlessRunner.h"
#include "platform/scene/Runtime.h"
#include "progress/GameController.h"
#include "progress/PlayerOptions.h"

namespace tandem {

bool LevelDriver::ReadyToBuild(bool deterministic) const {
  return deterministic ? session_.ReadyToBuild() : session_.GameSceneReady();
}

void LevelDriver::Build(int number, std::optional<InputScript> script) {
  session_.BuildLevel(number);
  if (script) session_.SetScript(std::move(*script));
  if (log_ != nullptr) {
    *log_ << "0.00 s: level " << number << " built\n";
    // A run at another speed than the game's own says so.
    const GameController* progress = GameController::instance.Maybe();
    if (progress != nullptr && progress->Options().assistSpeed != PlayerOptions{}.assistSpeed)
      *log_ << "0.00 s: assist speed " << PlayerOptions::Percent(progress->Options().assistSpeed) << '\n';
    log_->flush();
  }
  BeforeFrame();
}

void LevelDriver::BeforeFrame() { session_.PostDueEvents(runtime_.Time().Now() + HeadlessRunner::kFrameTime); }

std::vector<LevelSession::Note> LevelDriver::AfterFrame() {
  auto notes = session_.Poll();
  if (log_ != nullptr && !notes.empty()) {
    for (const auto& note : notes) *log_ << HeadlessRunner::FormatSeconds(note.at) << " s: " << note.text << '\n';
    // A line out is a promise that what it reports is saved: it must not wait in a buffer.
    log_->flush();
  }
  return notes;
}

}  // namespace tandem
