#pragma once

#include "levelfile/CageKind.h"
#include "obstacles/Obstacle.h"

namespace tandem {

struct ObjectBuild;
class PlayerController;

/// Holds one character captive at its spawn point until the other brings the key. The
/// held character is drawn behind the bars, the freed one in front of them.
class Cage : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override;
  void ReportTimeline(TimelineChannels&) const override {}

  PlayerController* target = nullptr;
  /// Holds the first character when true, the second (the pink one) when false.
  bool isPlayer1 = false;
};

/// A cage of the map: the trigger a key opens it by, and its bars.
Cage& Build(CageKind, const ObjectBuild& build, const CageSettings& settings);

}  // namespace tandem
