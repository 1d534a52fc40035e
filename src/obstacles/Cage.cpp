#include "obstacles/Cage.h"

#include "characters/PlayerController.h"
#include "level/Manager.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "progress/GameController.h"

namespace tandem {

void Cage::SetTargetSortingOrder(int order) const {
  const int skin = GameController::instance != nullptr ? GameController::instance->SkinUsing() : 0;
  if (skin >= 0 && skin < static_cast<int>(target->skinSprites.size()))
    if (auto* sprite = target->skinSprites[static_cast<std::size_t>(skin)]) sprite->SetSortingOrder(order);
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
