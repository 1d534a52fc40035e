/*
 * Lets a block of ice give way after a touch. Activion marks the block and schedules FallDown by
 * name; FallDown drops the collider and tweens the block downwards, and the tween's end
 * deactivates the object.
 */
#include "obstacles/Ice.h"

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"
#include "world/PhysicsLayers.h"

namespace tandem {

// Invoke finds the operation by this name, so the text must match the one in Activion.
Ice::Ice(platform::GameObject& owner) : Obstacle(owner) { RegisterOperation("FallDown", [this] { FallDown(); }); }

void Ice::Activion() {
  // Further touches must not schedule a second fall; nothing here resets the flag.
  if (isActivion) return;
  isActivion = true;
  Invoke("FallDown", kFallDelay);
}

void Ice::ReportTimeline(TimelineChannels& channels) const {
  const auto* collider = gameObject().GetComponent<platform::Collider2D>();
  const bool gone = !gameObject().ActiveInHierarchy() || collider == nullptr || !collider->Enabled();
  channels.OnOff("falls", gone ? 1.0 : isActivion ? 0.5 : 0.0);
}

void Ice::FallDown() {
  // The collider goes first, so that a character drops at once instead of riding the block down.
  if (auto* collider = gameObject().GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
  // No ease is set: the fall takes the tween facility's default.
  runtime()
      .Tween()
      .MoveY(gameObject(), transform().Position().y - kFallDistance, kFallDuration)
      .OnComplete([this] { gameObject().SetActive(false); });
}

Ice& Build(IceKind, const ObjectBuild& build, std::monostate) {
  auto& ice = build.object.AddComponent<Ice>();
  build.object.SetLayer(PhysicsLayers::kGround);
  AddCollider(build.object, build.description.shape, false);
  AddTiles(build.object, "ice", build.size, true);
  return ice;
}

}  // namespace tandem
