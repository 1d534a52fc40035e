/*
 * Switches a flame on and off in an endless coroutine. Build puts the resting picture and the
 * animation on the object itself and the deadly trigger on a child, so that switching the child
 * takes away both the danger and its picture while the object stays. The child's active state is
 * what the timeline reports, and the "Fire" flag of the animation is set along with it.
 */
#include "obstacles/Fire.h"

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/scene/AnimationController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem {

void Fire::OnStart() { StartRoutine(RoutineStart()); }

void Fire::ReportTimeline(TimelineChannels& channels) const {
  channels.OnOff("on", fireObj != nullptr && fireObj->ActiveSelf() ? 1.0 : 0.0);
}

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
  // The fields are named for the switch they lead up to, not the state they last. With delayOn 2
  // and delayOff 1, the flame comes on at 2 s and goes out at 3 s.
  const platform::WaitSeconds on{platform::Seconds{delayOff}};
  for (;;) {
    // Nothing is switched before this first wait, so a fire built with startOn also burns through
    // it.
    co_await off;
    TurnOnFire();
    co_await on;
    TurnOffFire();
  }
}

Fire& Build(FireKind, const ObjectBuild& build, const FireSettings& settings) {
  const LevelObjectDescription& description = build.description;
  auto& fire = build.object.AddComponent<Fire>();
  fire.delayOn = settings.delayOn;
  fire.delayOff = settings.delayOff;
  AddPicture(build.object, "fire-off", build.size, DrawOrder::kGround);
  fire.fireAnimation = &build.object.AddComponent<platform::AnimationController>();
  platform::GameObject& flame = build.runtime.CreateGameObject("Flame", &build.object);
  // Only the flame burns: the tag is its, not the resting fire's. Even an empty tag leaves
  // it deadly.
  build.object.SetTag(std::string(platform::GameObject::kUntagged));
  flame.SetTag(description.tag.empty() ? std::string(FireKind::kTraits.tag) : description.tag);
  AddCollider(flame, description.shape, true);
  AddLivelyPicture(build.runtime, flame, "fire", build.size, DrawOrder::kHazard, AmbientMotion::Pulse);
  fire.fireObj = &flame;
  flame.SetActive(settings.startOn);
  fire.fireAnimation->SetBool("Fire", settings.startOn);
  return fire;
}

}  // namespace tandem
