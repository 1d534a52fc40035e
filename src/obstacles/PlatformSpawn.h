#pragma once

#include "levelfile/LevelDescription.h"
#include "levelfile/PlatformSpawnKind.h"
#include "obstacles/Obstacle.h"
#include "platform/Seconds.h"

namespace tandem {

struct ObjectBuild;

/// Shows its platform at the spawn point at once and every 8.5 s; each time the
/// platform sinks to world height −16 in 8 s and is hidden until the next cycle.
class PlatformSpawn : public Obstacle {
 public:
  explicit PlatformSpawn(platform::GameObject& owner);
  void OnStart() override;
  void Activion() override { ReportNotImplemented("PlatformSpawn", "Activion"); }
  /// "shown", and "y": the platform's height while shown, else the spawner's.
  void ReportTimeline(TimelineChannels& channels) const override;
  void SpawnPlatform();

  /// The platform shown, moved and hidden again; placed under this spawner.
  platform::GameObject* templatePlatform = nullptr;

  /// Period of the cycle, seconds; 8.5.
  static constexpr platform::Seconds kPeriod{8.5};
  /// Sinking time, seconds, and the world height it sinks to; 8 and −16.
  static constexpr platform::Seconds kSinkDuration{8.0};
  static constexpr float kSinkHeight = LevelDescription::kSpawnedPlatformSinkHeight;
};

/// A spawner of the map, upright: its shape is the platform, built hidden on a child at the
/// spawn point.
PlatformSpawn& Build(PlatformSpawnKind, const ObjectBuild& build, std::monostate);

}  // namespace tandem
