#include "screens/SkinTrial.h"

#include "level/Manager.h"
#include "progress/GameController.h"

namespace tandem {

void SkinTrial::End() {
  Manager* manager = Manager::instance;
  if (manager == nullptr || !manager->isTry) return;
  manager->SetStateCharacter(GameController::instance->SkinUsing(), false);
  manager->isTry = false;
}

void SkinTrial::EndBehindPanel() {
  if (Manager* manager = Manager::instance) manager->EndTrialAtTeardown();
}

}  // namespace tandem
