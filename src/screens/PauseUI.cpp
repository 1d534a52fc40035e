/*
 * Merges two separate reasons to hold a level, the open menu and the lost focus, into one paused
 * state. Opening, resuming and focus changes set their own flag and then call Apply, which brings
 * the clock, the panel and the controls into line with both flags. Restart and home resume first,
 * then hand over to the in-level panel.
 */
#include "screens/PauseUI.h"

#include "level/Manager.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "screens/IngameUI.h"
#include "screens/TransitionUI.h"

namespace tandem {

PauseUI::~PauseUI() {
  instance.Release(*this);
}

void PauseUI::OnCreate() {
  instance.Claim(*this);
}

bool PauseUI::LevelRunning() {
  const IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr || !ingame->gameObject().ActiveInHierarchy()) return false;
  const Manager* manager = Manager::instance.Maybe();
  if (manager == nullptr || manager->endGame) return false;
  const TransitionUI* transition = TransitionUI::Instance();
  return transition == nullptr || !transition->gameObject().ActiveInHierarchy();
}

void PauseUI::PressedEscape() {
  if (menuOpen_) {
    PressedResume();
  } else {
    Open();
  }
}

void PauseUI::Open() {
  // A focus hold begins only over a running level or an open menu, so it stands in for the
  // LevelRunning check here.
  if (menuOpen_ || (!focusHeld_ && !LevelRunning())) return;
  menuOpen_ = true;
  Apply();
}

void PauseUI::PressedResume() {
  menuOpen_ = false;
  Apply();
}

void PauseUI::PressedRestart() {
  PressedResume();
  if (IngameUI* ingame = IngameUI::Instance()) ingame->PressedRestartButton();
}

void PauseUI::PressedHome() {
  PressedResume();
  if (IngameUI* ingame = IngameUI::Instance()) ingame->PressedHomeButton();
}

void PauseUI::SetFocusLost(bool lost) {
  if (lost == focusHeld_) return;
  // A loss under an open menu is still recorded, so resuming leaves the level held until the focus
  // returns.
  if (lost && !menuOpen_ && !LevelRunning()) return;
  focusHeld_ = lost;
  Apply();
}

void PauseUI::Apply() {
  platform::Clock& clock = runtime().Time();
  // holding_ pairs each Hold with one Release: with both reasons on, dropping one leaves the clock
  // alone.
  if (Paused() && !holding_) {
    holding_ = true;
    clock.Hold();
    // Whatever was held is let go: the level must not run on by itself on resume.
    for (platform::Button* control : controls)
      if (control != nullptr) control->PointerUp(false);
  } else if (!Paused() && holding_) {
    holding_ = false;
    clock.Release();
  }
  gameObject().SetActive(Paused());
  for (platform::GameObject* item : menuItems)
    if (item != nullptr) item->SetActive(menuOpen_);
  if (focusHint != nullptr) focusHint->SetActive(!menuOpen_);
  for (platform::Button* control : controls)
    if (control != nullptr) control->SetInteractable(!Paused());
}

}  // namespace tandem
