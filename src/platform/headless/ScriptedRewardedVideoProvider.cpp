/*
 * Turns script commands into loading and showing steps of the base class; Earn and FailToShow do
 * nothing but return false when no video is showing.
 */
#include "platform/headless/ScriptedRewardedVideoProvider.h"

namespace tandem::platform {

void ScriptedRewardedVideoProvider::NotReady() {
  if (!IsShowing()) ForgetLoaded();
}

bool ScriptedRewardedVideoProvider::Earn() {
  if (!IsShowing()) return false;
  EndShowing(true);
  return true;
}

bool ScriptedRewardedVideoProvider::FailToShow() {
  if (!IsShowing()) return false;
  FailShowing("the video could not be shown");
  return true;
}

void ScriptedRewardedVideoProvider::StartLoad() {
  if (!readyOnFirstLoad_) return;
  // Used up by the first load; later ones wait for Ready.
  readyOnFirstLoad_ = false;
  CompleteLoad();
}

}  // namespace tandem::platform
