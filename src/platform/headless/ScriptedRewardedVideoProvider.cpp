/*
 * Turns script commands into the base class's loading and showing steps; the commands that end a
 * showing also drop the planned length, so the next video starts from the default one.
 */
#include "platform/headless/ScriptedRewardedVideoProvider.h"

#include "platform/services/SponsorBreakProvider.h"

namespace tandem::platform {

std::optional<Seconds> ScriptedRewardedVideoProvider::Length() const {
  // A break the script closes early counts down as the desktop's own would.
  return plannedLength_.value_or(SponsorBreakProvider::Settings{}.length);
}

void ScriptedRewardedVideoProvider::NotReady() {
  if (!IsShowing()) ForgetLoaded();
}

bool ScriptedRewardedVideoProvider::Earn() {
  if (!IsShowing()) return false;
  EndShowing(true);
  plannedLength_.reset();
  return true;
}

bool ScriptedRewardedVideoProvider::FailToShow() {
  if (!IsShowing()) return false;
  FailShowing("the video could not be shown");
  plannedLength_.reset();
  return true;
}

bool ScriptedRewardedVideoProvider::CloseByViewer() {
  plannedLength_.reset();
  return RewardedVideoProviderBase::CloseByViewer();
}

// Completes by itself at most once, and only when built with startReady; other loads stay pending
// until Ready.
void ScriptedRewardedVideoProvider::StartLoad() {
  if (!readyOnFirstLoad_) return;
  readyOnFirstLoad_ = false;
  CompleteLoad();
}

}  // namespace tandem::platform
