#include "obstacles/PlatformRotate.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

void PlatformRotate::OnStart() {
  // Running tweens are not stopped first: a rebuilt level makes a new platform anyway.
  transform().SetLocalEulerAngles(startRotate);
  const double seconds = static_cast<double>(duration) * std::abs(endRotate.z - startRotate.z);
  runtime()
      .Tween()
      .Rotate(gameObject(), endRotate, platform::Seconds{seconds}, platform::RotateMode::Fast)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace tandem
