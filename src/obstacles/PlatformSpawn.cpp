/*
 * Reuses one hidden child object as an endlessly falling platform. Build creates the child and
 * hands it to the component, OnStart begins a repeating call, and each call shows the child,
 * resets it and starts a sinking tween that hides it at the end.
 */
#include "obstacles/PlatformSpawn.h"

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"
#include "world/PhysicsLayers.h"

namespace tandem {

PlatformSpawn::PlatformSpawn(platform::GameObject& owner) : Obstacle(owner) {
  // The name must match the one OnStart passes to InvokeRepeating.
  RegisterOperation("SpawnPlatform", [this] { SpawnPlatform(); });
}

void PlatformSpawn::OnStart() { InvokeRepeating("SpawnPlatform", platform::Seconds{0.0}, kPeriod); }

void PlatformSpawn::ReportTimeline(TimelineChannels& channels) const {
  const platform::GameObject* shown = templatePlatform;
  const bool active = shown != nullptr && shown->ActiveInHierarchy();
  // A hidden platform keeps its last height, so the spawner's own height is reported instead.
  channels.OnOff("shown", active ? 1.0 : 0.0);
  channels.Value("y", active ? shown->transform().Position().y : transform().Position().y);
}

void PlatformSpawn::SpawnPlatform() {
  if (templatePlatform == nullptr) return;
  platform::GameObject& platformObject = *templatePlatform;
  platformObject.SetActive(true);
  // Local zero is the spawner's own position, while the tween below aims at a world height. The
  // sink ends half a second before the next cycle, so two sinks do not overlap.
  platformObject.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  runtime()
      .Tween()
      .MoveY(platformObject, kSinkHeight, kSinkDuration)
      .SetEase(platform::Ease::Linear)
      .OnComplete([&platformObject] { platformObject.SetActive(false); });
}


PlatformSpawn& Build(PlatformSpawnKind, const ObjectBuild& build, std::monostate) {
  auto& spawner = build.object.AddComponent<PlatformSpawn>();
  build.object.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  platform::GameObject& platformObject = build.runtime.CreateGameObject("Platform", &build.object);
  platformObject.SetLayer(PhysicsLayers::kGround);
  AddKinematicBody(platformObject);
  AddCollider(platformObject, build.description.shape, false);
  AddTiles(platformObject, "platform", build.size, false);
  platformObject.SetActive(false);
  spawner.templatePlatform = &platformObject;
  return spawner;
}
}  // namespace tandem
