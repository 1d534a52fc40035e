/*
 * Drives a charging enemy with a coroutine and a tween. Build fills the positions and pace and
 * wires the picture; OnStart then starts an endless loop that waits and charges by turns. The
 * "Angry" flag of the animation controller links the parts: Charge sets it, the end of a run
 * clears it, and the pose selector and the timeline read it.
 */
#include "obstacles/AngryPig.h"

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/scene/AnimationController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/tweens/Tweens.h"

namespace tandem {

void AngryPig::OnStart() { StartRoutine(RoutineOnStart()); }

void AngryPig::ReportTimeline(TimelineChannels& channels) const {
  const auto position = transform().Position();
  channels.Value("x", position.x);
  channels.Value("y", position.y);
  channels.OnOff("charging", anim != nullptr && anim->GetBool("Angry") ? 1.0 : 0.0);
}

void AngryPig::GoToStart() { Charge(); }

void AngryPig::GoToEnd() { Charge(); }

void AngryPig::Charge() {
  if (anim != nullptr) anim->SetBool("Angry", true);
  // An unfinished charge must stop before the reset, or its tween would go on moving the pig
  // beside the new one. With 6 units at 0.5 seconds per unit a run takes 3 s, so the next charge
  // cuts it after 2 s, 4 units along.
  runtime().Tween().Kill(gameObject());
  transform().SetLocalPosition(startPos);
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
    GoToStart();
    co_await interval;
    GoToEnd();
    co_await interval;
  }
}

AngryPig& Build(AngryPigKind, const ObjectBuild& build, const AngryPigSettings& settings) {
  auto& pig = build.object.AddComponent<AngryPig>();
  pig.startPos = platform::Vector3(settings.startPos);
  pig.endPos = platform::Vector3(settings.endPos);
  pig.duration = settings.duration;
  AddCollider(build.object, build.description.shape, true);
  auto& sprite = AddPicture(build.object, "angry-pig", build.size, DrawOrder::kHazard);
  sprite.SetFlipX(pig.endPos.x < pig.startPos.x);
  auto& animation = build.object.AddComponent<platform::AnimationController>();
  animation.SetPoseSelector([](const platform::AnimationController& a, platform::Seconds) -> const platform::Sprite& {
    // Static because the selector returns a reference, which must outlive the call; all pigs share
    // the two.
    static const platform::Sprite angry{"angry-pig-angry"}, calm{"angry-pig"};
    return a.GetBool("Angry") ? angry : calm;
  });
  animation.SetTarget(&sprite);
  pig.anim = &animation;
  return pig;
}

}  // namespace tandem
