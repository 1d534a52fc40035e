#include "app/runners/LevelDriver.h"

#include <ostream>

#include "app/runners/HeadlessRunner.h"
#include "platform/scene/Runtime.h"

namespace tandem {

bool LevelDriver::ReadyToBuild(bool deterministic) const {
  return deterministic ? session_.ReadyToBuild() : session_.GameSceneReady();
}

void LevelDriver::Build(int number, std::optional<InputScript> script) {
  session_.BuildLevel(number);
  if (script) session_.SetScript(std::move(*script));
  if (log_ != nullptr) *log_ << "0.00 s: level " << number << " built\n" << std::flush;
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
