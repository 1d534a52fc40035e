#include "obstacles/ObstacleRegistry.h"

#include <array>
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

template <class Settings>
const Settings& SettingsOf(const LevelObjectDescription& d) {
  return std::get<Settings>(d.settings);
}

Obstacle& AttachPortal(GameObject& o, const LevelObjectDescription& d) {
  auto& portal = o.AddComponent<Portal>();
  portal.isLeft = SettingsOf<PortalSettings>(d).isLeft;
  return portal;
}

Obstacle& AttachHole(GameObject& o, const LevelObjectDescription&) {
  // The exit object is linked by the level builder once every object exists.
  return o.AddComponent<Hole>();
}

Obstacle& AttachKey(GameObject& o, const LevelObjectDescription& d) {
  const auto& s = SettingsOf<KeySettings>(d);
  auto& key = o.AddComponent<Key>();
  key.canFall = s.canFall;
  key.targetPosition = Vector3(s.targetPosition);
  key.startPosition = Vector3(s.startPosition);
  key.duration = s.duration;
  return key;
}

Obstacle& AttachCage(GameObject& o, const LevelObjectDescription& d) {
  auto& cage = o.AddComponent<Cage>();
  cage.isPlayer1 = SettingsOf<CageSettings>(d).isPlayer1;
  return cage;
}

Obstacle& AttachPlant(GameObject& o, const LevelObjectDescription&) { return o.AddComponent<Plant>(); }

Obstacle& AttachFire(GameObject& o, const LevelObjectDescription& d) {
  const auto& s = SettingsOf<FireSettings>(d);
  auto& fire = o.AddComponent<Fire>();
  fire.delayOn = s.delayOn;
  fire.delayOff = s.delayOff;
  return fire;
}

Obstacle& AttachAngryPig(GameObject& o, const LevelObjectDescription& d) {
  const auto& s = SettingsOf<AngryPigSettings>(d);
  auto& pig = o.AddComponent<AngryPig>();
  pig.startPos = Vector3(s.startPos);
  pig.endPos = Vector3(s.endPos);
  pig.duration = s.duration;
  return pig;
}

Obstacle& AttachIce(GameObject& o, const LevelObjectDescription&) { return o.AddComponent<Ice>(); }

Obstacle& AttachPlatformMove(GameObject& o, const LevelObjectDescription& d) {
  const auto& s = SettingsOf<PlatformMoveSettings>(d);
  auto& platformMove = o.AddComponent<PlatformMove>();
  platformMove.startPos = Vector3(s.startPos);
  platformMove.endPos = Vector3(s.endPos);
  platformMove.duration = s.duration;
  platformMove.canRotate = s.canRotate;
  return platformMove;
}

Obstacle& AttachPlatformRotate(GameObject& o, const LevelObjectDescription& d) {
  const auto& s = SettingsOf<PlatformRotateSettings>(d);
  auto& rotate = o.AddComponent<PlatformRotate>();
  rotate.startRotate = {0.0f, 0.0f, s.startRotate};
  rotate.endRotate = {0.0f, 0.0f, s.endRotate};
  rotate.duration = s.duration;
  return rotate;
}

Obstacle& AttachPlatformSpawn(GameObject& o, const LevelObjectDescription&) { return o.AddComponent<PlatformSpawn>(); }

constexpr std::array kEntries{
    ObstacleRegistry::Entry{LevelObjectKind::Portal, &AttachPortal},
    ObstacleRegistry::Entry{LevelObjectKind::HoleIn, &AttachHole},
    ObstacleRegistry::Entry{LevelObjectKind::Key, &AttachKey},
    ObstacleRegistry::Entry{LevelObjectKind::Cage, &AttachCage},
    ObstacleRegistry::Entry{LevelObjectKind::Plant, &AttachPlant},
    ObstacleRegistry::Entry{LevelObjectKind::Fire, &AttachFire},
    ObstacleRegistry::Entry{LevelObjectKind::AngryPig, &AttachAngryPig},
    ObstacleRegistry::Entry{LevelObjectKind::Ice, &AttachIce},
    ObstacleRegistry::Entry{LevelObjectKind::PlatformMove, &AttachPlatformMove},
    ObstacleRegistry::Entry{LevelObjectKind::PlatformRotate, &AttachPlatformRotate},
    ObstacleRegistry::Entry{LevelObjectKind::PlatformSpawn, &AttachPlatformSpawn},
};

}  // namespace

std::span<const ObstacleRegistry::Entry> ObstacleRegistry::All() { return kEntries; }

const ObstacleRegistry::Entry* ObstacleRegistry::Find(LevelObjectKind kind) {
  for (const auto& entry : kEntries)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

}  // namespace tandem
