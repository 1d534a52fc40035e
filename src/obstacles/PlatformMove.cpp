/*
 * Runs a platform back and forth between two local points. Build copies the map's settings into a
 * new component; OnStart later turns them into a looping move and, if asked, a looping spin.
 */
#include "obstacles/PlatformMove.h"

#include "obstacles/ObjectBuild.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"

namespace tandem {

void PlatformMove::ReportTimeline(TimelineChannels& channels) const {
  const auto position = transform().Position();
  channels.Value("x", position.x);
  channels.Value("y", position.y);
}

void PlatformMove::OnStart() {
  auto& tweens = runtime().Tween();
  // Without this a second start would leave the old tweens pulling at the same object.
  tweens.Kill(gameObject());
  transform().SetLocalPosition(startPos);
  // Time grows with distance, so speed does not depend on path length: points 4 units apart at
  // duration 0.5 take 2 seconds a leg.
  const double distance = platform::Vector3::Distance(startPos, endPos);
  tweens.LocalMove(gameObject(), endPos, platform::Seconds{distance * duration})
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Yoyo);
  if (canRotate) {
    tweens.RotateBy(gameObject(), {0.0f, 0.0f, kSpinPerSecond}, platform::Seconds{1.0})
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
  }
}

PlatformMove& Build(PlatformMoveKind, const ObjectBuild& build, const PlatformMoveSettings& settings) {
  auto& platformMove = build.object.AddComponent<PlatformMove>();
  platformMove.startPos = platform::Vector3(settings.startPos);
  platformMove.endPos = platform::Vector3(settings.endPos);
  platformMove.duration = settings.duration;
  platformMove.canRotate = settings.canRotate;
  AddMovingPlatform(build);
  return platformMove;
}

}  // namespace tandem
