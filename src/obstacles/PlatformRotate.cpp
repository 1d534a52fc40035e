/*
 * Swings a platform between two z angles in an endless yoyo tween. Build turns the map's single
 * angles into vectors about z, which OnStart reads when it sets the pose and starts the tween.
 */
#include "obstacles/PlatformRotate.h"

#include <cmath>

#include "obstacles/ObjectBuild.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"

namespace tandem {

void PlatformRotate::ReportTimeline(TimelineChannels& channels) const {
  // Negated because a positive z angle turns counterclockwise.
  channels.Value("angle", -transform().EulerAngles().z);
}

void PlatformRotate::OnStart() {
  // Running tweens are not stopped first: a rebuilt level makes a new platform anyway.
  transform().SetLocalEulerAngles(startRotate);
  // The absolute value keeps the time positive for either direction: 90 to 30 at duration 0.5
  // gives 30 seconds.
  const double seconds = static_cast<double>(duration) * std::abs(endRotate.z - startRotate.z);
  runtime()
      .Tween()
      .Rotate(gameObject(), endRotate, platform::Seconds{seconds}, platform::RotateMode::Fast)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

PlatformRotate& Build(PlatformRotateKind, const ObjectBuild& build, const PlatformRotateSettings& settings) {
  auto& rotate = build.object.AddComponent<PlatformRotate>();
  rotate.startRotate = {0.0f, 0.0f, settings.startRotate};
  rotate.endRotate = {0.0f, 0.0f, settings.endRotate};
  rotate.duration = settings.duration;
  AddMovingPlatform(build);
  return rotate;
}

}  // namespace tandem
