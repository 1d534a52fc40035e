/*
 * Ends a skin trial through the level manager, and does nothing where there is none.
 */
#include "screens/SkinTrial.h"

#include "level/Manager.h"
#include "progress/GameController.h"

namespace tandem {

void SkinTrial::End() {
  Manager* manager = Manager::instance.Maybe();
  if (manager == nullptr || !manager->isTry) return;
  manager->SetStateCharacter(GameController::instance.Required().SkinUsing(), false);
  // With the flag down, a second End returns early.
  manager->isTry = false;
}

void SkinTrial::EndBehindPanel() {
  if (Manager* manager = Manager::instance.Maybe()) manager->EndTrialAtTeardown();
}

}  // namespace tandem
