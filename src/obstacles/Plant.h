#pragma once

#include "levelfile/PlantKind.h"
#include "obstacles/Obstacle.h"
#include "platform/scene/Prefab.h"

namespace tandem {

struct ObjectBuild;

/// A plant standing in the level: a picture without a body; touching it does nothing.
class Plant : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}
  void ReportTimeline(TimelineChannels&) const override {}

  /// What the plant would shoot. It shoots nothing, so the field stays empty and nothing
  /// reads it.
  platform::Prefab templateBullet;
};

/// A plant of the map: its picture, with no collider, so the characters pass it.
Plant& Build(PlantKind, const ObjectBuild& build, std::monostate);

}  // namespace tandem
