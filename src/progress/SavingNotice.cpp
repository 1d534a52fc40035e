#include "progress/SavingNotice.h"

#include "platform/ui/ImmediateGui.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/scene/Runtime.h"

namespace tandem {

void SavingNotice::OnFrame() {
  auto& prefs = runtime().Prefs();
  const platform::Seconds now = runtime().Time().Now();
  if (now + platform::kTimeEpsilon >= nextRetry_) {
    nextRetry_ = now + kRetryInterval;
    prefs.RetryPendingWrites();
  }
  if (!prefs.SavingProblem()) {
    // A frame without a problem restarts the wait, so brief separate troubles do not add up.
    troubleSince_.reset();
  } else if (!troubleSince_) {
    troubleSince_ = now;
  }
}

std::optional<std::string> SavingNotice::Text() const {
  if (!showAtOnce_ &&
      (!troubleSince_ || runtime().Time().Now() + platform::kTimeEpsilon < *troubleSince_ + kShowAfter)) {
    return std::nullopt;
  }
  const auto problem = runtime().Prefs().SavingProblem();
  if (!problem) return std::nullopt;
  return "Progress is not being saved: " + *problem;
}

void SavingNotice::OnGui(platform::ImmediateGui& gui) {
  const auto text = Text();
  if (!text) return;
  const int w = runtime().Display().Width();
  const int h = runtime().Display().Height();
  platform::GuiStyle style;
  style.alignment = platform::TextAlignment::LowerCenter;
  style.fontSize = static_cast<int>(static_cast<float>(h) * kTextHeight);
  style.color = {1.0f, 0.85f, 0.3f, 1.0f};
  // On its own dark plate: the line is drawn over whatever lies at the foot of the screen
  // (the result panel's banner), which must not make it unreadable.
  style.background = {0.1f, 0.07f, 0.12f, 0.9f};
  gui.Label({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h) * 0.99f}, *text, style);
}

}  // namespace tandem
