/*
 * Moves a falling key to targetPosition at the start, and later sets off the cage that its trigger
 * meets.
 */
#include "obstacles/Key.h"

#include "platform/Collider2D.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

void Key::OnStart() {
  if (!canFall) return;
  // startPosition serves only to work out the time: 4 units at 0.5 s per unit take 2 s.
  const double distance = platform::Vector3::Distance(startPosition, targetPosition);
  runtime()
      .Tween()
      .Move(gameObject(), targetPosition, platform::Seconds{distance * duration})
      .SetEase(platform::Ease::Linear);
}

void Key::OnTriggerBegin(platform::Collider2D& other) {
  if (!other.gameObject().CompareTag("Cage")) return;
  if (auto* cage = other.gameObject().GetComponent<Obstacle>()) cage->Activion();
  gameObject().SetActive(false);
}

}  // namespace tandem
