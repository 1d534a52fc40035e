/*
 * Puts the platform at startPos and gives it endless tweens, so one OnStart call keeps it moving.
 */
#include "obstacles/PlatformMove.h"

#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

void PlatformMove::OnStart() {
  auto& tweens = runtime().Tween();
  // Endless tweens do not finish by themselves; without this, a second OnStart would add new ones
  // to the old.
  tweens.Kill(gameObject());
  transform().SetLocalPosition(startPos);
  const double distance = platform::Vector3::Distance(startPos, endPos);
  // At 2 s per unit, a leg of 3 units takes 6 s each way.
  tweens.LocalMove(gameObject(), endPos, platform::Seconds{distance * duration})
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Yoyo);
  if (canRotate) {
    tweens.RotateBy(gameObject(), {0.0f, 0.0f, kSpinPerSecond}, platform::Seconds{1.0})
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
  }
}

}  // namespace tandem
