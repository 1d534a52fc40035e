/*
 * OnStart picks a character and holds it captive; Activion releases that character and deactivates
 * the cage's object.
 */
#include "obstacles/Cage.h"

#include <cassert>

#include "characters/PlayerController.h"
#include "obstacles/ObstacleLevel.h"
#include "platform/GameObject.h"

namespace tandem {

void Cage::OnStart() {
  assert(Level() != nullptr && "a cage is restarted by the level it stands in");
  target = &Level()->Character(isPlayer1);
  target->HoldCaptive();
}

void Cage::Activion() {
  // Null until OnStart has run.
  if (target == nullptr) return;
  target->Release();
  gameObject().SetActive(false);
}

}  // namespace tandem
