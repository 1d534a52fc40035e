/*
 * Moves a key into place at level start and opens a cage on contact. Build copies the path and
 * pace from the settings, OnStart uses them only when canFall is set, and the trigger works either
 * way.
 */
#include "obstacles/Key.h"

#include <algorithm>

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"
#include "world/PhysicsLayers.h"

namespace tandem {

void Key::OnStart() {
  if (!canFall) return;
  // The time grows with the distance, so keys of equal duration fall at equal speed: 4 units at
  // 0.5 take 2 s.
  const double distance = platform::Vector3::Distance(startPosition, targetPosition);
  runtime()
      .Tween()
      .Move(gameObject(), targetPosition, platform::Seconds{distance * duration})
      .SetEase(platform::Ease::Linear);
}

void Key::OnTriggerBegin(platform::Collider2D& other) {
  if (!other.gameObject().CompareTag("Cage")) return;
  // The cage is reached through the Obstacle base, so the key needs no knowledge of its class.
  if (auto* cage = other.gameObject().GetComponent<Obstacle>()) cage->Activion();
  gameObject().SetActive(false);
}


// The halo is a square measured by the longer side: a key of 0.5 by 1 gets one of 1.9 by 1.9.
Key& Build(KeyKind, const ObjectBuild& build, const KeySettings& settings) {
  auto& key = build.object.AddComponent<Key>();
  key.canFall = settings.canFall;
  key.targetPosition = platform::Vector3(settings.targetPosition);
  key.startPosition = platform::Vector3(settings.startPosition);
  key.duration = settings.duration;
  build.object.SetLayer(PhysicsLayers::kPickup);
  AddCollider(build.object, build.description.shape, true);
  // The halo comes first so that it is drawn behind the key it belongs to.
  AddLivelyPicture(build.runtime, build.object, "key-glow",
                   platform::Vector2{1.0f, 1.0f} * (std::max(build.size.x, build.size.y) * Key::kGlowScale),
                   DrawOrder::kKey, AmbientMotion::Pulse);
  AddLivelyPicture(build.runtime, build.object, "key", build.size, DrawOrder::kKey, AmbientMotion::Bob);
  return key;
}
}  // namespace tandem
