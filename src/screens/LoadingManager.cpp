/*
 * Caps the frame rate, then loads a scene in the background while a bar follows its progress. The
 * first frame starts the routine, which waits briefly before loading.
 */
#include "screens/LoadingManager.h"

#include "platform/scene/Image.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace tandem {

void LoadingManager::OnCreate() { runtime().App().SetTargetFrameRate(kFrameRateCap); }

void LoadingManager::OnFirstFrame() { LoadLevel(kGameScene); }

void LoadingManager::LoadLevel(int scene) { StartRoutine(LoadAsync(scene)); }

platform::Routine LoadingManager::LoadAsync(int scene) {
  if (loadingImg != nullptr) loadingImg->SetFillAmount(0.0f);
  const platform::WaitSeconds startDelay{kStartDelay};
  co_await startDelay;
  const auto load = runtime().Scenes().LoadSceneAsync(scene);
  // Activation is held off until the loop sees progress reach 0.9; the bar is then filled before
  // the switch is allowed.
  load->SetAllowActivation(false);
  const platform::WaitSeconds nextFrame{platform::Seconds{0.0}};
  while (!load->IsDone()) {
    if (loadingImg != nullptr) loadingImg->SetFillAmount(load->Progress());
    if (load->Progress() >= kReadyProgress) {
      if (loadingImg != nullptr) loadingImg->SetFillAmount(1.0f);
      load->SetAllowActivation(true);
    }
    co_await nextFrame;
  }
}

}  // namespace tandem
