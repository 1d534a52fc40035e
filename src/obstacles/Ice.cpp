/*
 * The first touch schedules FallDown, which drops the block and deactivates its object at the end.
 */
#include "obstacles/Ice.h"

#include "platform/Collider2D.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

// Activion invokes the fall by this name, so the two strings must match.
Ice::Ice(platform::GameObject& owner) : Obstacle(owner) { RegisterOperation("FallDown", [this] { FallDown(); }); }

void Ice::Activion() {
  // The flag is not cleared here, so later touches schedule no second fall.
  if (isActivion) return;
  isActivion = true;
  Invoke("FallDown", kFallDelay);
}

void Ice::FallDown() {
  if (auto* collider = gameObject().GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
  // No ease is set: the fall takes the tween facility's default.
  runtime()
      .Tween()
      .MoveY(gameObject(), transform().Position().y - kFallDistance, kFallDuration)
      .OnComplete([this] { gameObject().SetActive(false); });
}

}  // namespace tandem
