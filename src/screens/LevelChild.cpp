/*
 * Opens up a level button that starts out locked; the change goes one way, since Lock returns
 * before touching the look and no later call hides what an open state showed.
 */
#include "screens/LevelChild.h"

#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"

namespace tandem {
namespace {

void Show(platform::GameObject* object) {
  if (object != nullptr) object->SetActive(true);
}

}  // namespace

void LevelChild::OnStart(State state) {
  eStateLevelChild = state;
  if (state == State::Lock) return;
  Show(levelObj);
  if (lockObj != nullptr) lockObj->SetActive(false);
  if (button != nullptr) button->SetInteractable(true);
  if (state == State::UnlockWith1Star && !stars.empty()) Show(stars[0]);
  if (state == State::UnlocWith3Star)
    for (platform::GameObject* star : stars) Show(star);
}

}  // namespace tandem
