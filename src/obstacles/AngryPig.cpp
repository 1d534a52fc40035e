/*
 * OnStart starts an endless routine that waits one interval and then begins a charge at every
 * interval.
 */
#include "obstacles/AngryPig.h"

#include "platform/AnimationController.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

void AngryPig::OnStart() { StartRoutine(RoutineOnStart()); }

void AngryPig::Charge() {
  if (anim != nullptr) anim->SetBool("Angry", true);
  // A charge may still be running; its tween would go on moving the pig after the reset below.
  runtime().Tween().Kill(gameObject());
  transform().SetLocalPosition(startPos);
  // At 0.5 s per unit, 6 units take 3 s.
  const double distance = platform::Vector3::Distance(startPos, endPos);
  runtime()
      .Tween()
      .LocalMove(gameObject(), endPos, platform::Seconds{distance * duration})
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] {
        if (anim != nullptr) anim->SetBool("Angry", false);
      });
}

platform::Routine AngryPig::RoutineOnStart() {
  const platform::WaitSeconds interval{kChargeInterval};
  co_await interval;
  for (;;) {
    Charge();
    co_await interval;
  }
}

}  // namespace tandem
