/*
 * An endless routine, started by OnStart, switches the flame object and the "Fire" animation
 * parameter on and off together.
 */
#include "obstacles/Fire.h"

#include "platform/AnimationController.h"
#include "platform/GameObject.h"

namespace tandem {

void Fire::OnStart() { StartRoutine(RoutineStart()); }

void Fire::TurnOnFire() {
  if (fireAnimation != nullptr) fireAnimation->SetBool("Fire", true);
  if (fireObj != nullptr) fireObj->SetActive(true);
}

void Fire::TurnOffFire() {
  if (fireAnimation != nullptr) fireAnimation->SetBool("Fire", false);
  if (fireObj != nullptr) fireObj->SetActive(false);
}

platform::Routine Fire::RoutineStart() {
  // Read once: changing the fields later does not change a running cycle.
  const platform::WaitSeconds off{platform::Seconds{delayOn}};
  const platform::WaitSeconds on{platform::Seconds{delayOff}};
  for (;;) {
    // With delayOn 2 and delayOff 1, the flame comes on at 2 s, goes off at 3 s and comes on again
    // at 5 s.
    co_await off;
    TurnOnFire();
    co_await on;
    TurnOffFire();
  }
}

}  // namespace tandem
