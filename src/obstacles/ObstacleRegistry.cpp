/*
 * Adds the component that belongs to an object's kind and copies that kind's settings from the
 * level description into its fields. Attach turns the run-time kind into a tag type, and overload
 * resolution on that tag picks the AttachTo that knows the component. Nothing starts to move here:
 * the copied fields are used later, for instance when OnStart runs. A new obstacle kind needs an
 * overload that takes its tag and its Settings type.
 */
#include "obstacles/ObstacleRegistry.h"

#include <variant>

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/AngryPig.h"
#include "obstacles/Cage.h"
#include "obstacles/Fire.h"
#include "obstacles/Hole.h"
#include "obstacles/Ice.h"
#include "obstacles/Key.h"
#include "obstacles/Plant.h"
#include "obstacles/PlatformMove.h"
#include "obstacles/PlatformRotate.h"
#include "obstacles/PlatformSpawn.h"
#include "obstacles/Portal.h"
#include "platform/GameObject.h"

namespace tandem {
namespace {

using platform::GameObject;
using platform::Vector3;

// One overload per obstacle kind: how its settings reach its component.

Obstacle& AttachTo(PortalKind, GameObject& o, const PortalSettings& s) {
  auto& portal = o.AddComponent<Portal>();
  portal.isLeft = s.isLeft;
  return portal;
}

Obstacle& AttachTo(HoleInKind, GameObject& o, const HoleSettings&) {
  // The exit object is linked by the level builder once every object exists.
  return o.AddComponent<Hole>();
}

Obstacle& AttachTo(KeyKind, GameObject& o, const KeySettings& s) {
  auto& key = o.AddComponent<Key>();
  key.canFall = s.canFall;
  key.targetPosition = Vector3(s.targetPosition);
  key.startPosition = Vector3(s.startPosition);
  key.duration = s.duration;
  return key;
}

Obstacle& AttachTo(CageKind, GameObject& o, const CageSettings& s) {
  auto& cage = o.AddComponent<Cage>();
  cage.isPlayer1 = s.isPlayer1;
  return cage;
}

// A kind without settings takes std::monostate, so Attach can pass a settings argument for every
// obstacle kind.
Obstacle& AttachTo(PlantKind, GameObject& o, std::monostate) { return o.AddComponent<Plant>(); }

Obstacle& AttachTo(FireKind, GameObject& o, const FireSettings& s) {
  auto& fire = o.AddComponent<Fire>();
  fire.delayOn = s.delayOn;
  fire.delayOff = s.delayOff;
  return fire;
}

Obstacle& AttachTo(AngryPigKind, GameObject& o, const AngryPigSettings& s) {
  auto& pig = o.AddComponent<AngryPig>();
  pig.startPos = Vector3(s.startPos);
  pig.endPos = Vector3(s.endPos);
  pig.duration = s.duration;
  return pig;
}

Obstacle& AttachTo(IceKind, GameObject& o, std::monostate) { return o.AddComponent<Ice>(); }

Obstacle& AttachTo(PlatformMoveKind, GameObject& o, const PlatformMoveSettings& s) {
  auto& platformMove = o.AddComponent<PlatformMove>();
  platformMove.startPos = Vector3(s.startPos);
  platformMove.endPos = Vector3(s.endPos);
  platformMove.duration = s.duration;
  platformMove.canRotate = s.canRotate;
  return platformMove;
}

Obstacle& AttachTo(PlatformRotateKind, GameObject& o, const PlatformRotateSettings& s) {
  auto& rotate = o.AddComponent<PlatformRotate>();
  // The single angle in the settings becomes the turn about z, so 90 gives {0, 0, 90}.
  rotate.startRotate = {0.0f, 0.0f, s.startRotate};
  rotate.endRotate = {0.0f, 0.0f, s.endRotate};
  rotate.duration = s.duration;
  return rotate;
}

Obstacle& AttachTo(PlatformSpawnKind, GameObject& o, std::monostate) { return o.AddComponent<PlatformSpawn>(); }

}  // namespace

Obstacle* ObstacleRegistry::Attach(GameObject& object, const LevelObjectDescription& d) {
  return VisitKind(d.kind, [&]<class Kind>(Kind kind) -> Obstacle* {
    // The test is made at compile time, so a kind that is not an obstacle needs no overload.
    if constexpr (Kind::kTraits.obstacle) {
      // std::get throws std::bad_variant_access when the settings hold another type, so the
      // description's kind and settings must match.
      return &AttachTo(kind, object, std::get<typename Kind::Settings>(d.settings));
    } else {
      return nullptr;
    }
  });
}

}  // namespace tandem
