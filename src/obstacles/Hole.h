#pragma once

#include "characters/HoleEntrance.h"
#include "levelfile/HoleInKind.h"
#include "obstacles/Obstacle.h"

namespace tandem {

struct ObjectBuild;

/// A hole entrance (tag "HoleIn"): a character touching it comes out at `holeOut`.
class Hole : public Obstacle, public HoleEntrance {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}
  void ReportTimeline(TimelineChannels&) const override {}
  [[nodiscard]] const platform::GameObject* Exit() const override { return holeOut; }

  platform::GameObject* holeOut = nullptr;
};

/// A hole's entrance of the map: its trigger and picture, and its exit once every object
/// of the level exists.
Hole& Build(HoleInKind, const ObjectBuild& build, const HoleSettings& settings);

}  // namespace tandem
