#include "obstacles/Cage.h"

#include "characters/PlayerController.h"
#include "level/Manager.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"

namespace tandem {

void Cage::SetTargetSortingOrder(int order) const {
  if (auto* sprite = target->CurrentSprite()) sprite->SetSortingOrder(order);
}

void Cage::OnStart() {
  target = isPlayer1 ? Manager::instance->player1 : Manager::instance->player2;
  target->playerHasControl = false;
  target->rb->SetSimulated(false);
  SetTargetSortingOrder(kHeldSortingOrder);
}

void Cage::Activion() {
  if (target == nullptr) return;
  target->playerHasControl = true;
  target->rb->SetSimulated(true);
  SetTargetSortingOrder(kFreedSortingOrder);
  gameObject().SetActive(false);
}

}  // namespace tandem
