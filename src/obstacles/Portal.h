#pragma once

#include "levelfile/PortalKind.h"
#include "obstacles/Obstacle.h"

namespace tandem {

struct ObjectBuild;

/// Stands just outside the left or right screen edge; a character touching it wraps to
/// the other side (the wrap is the character's).
class Portal : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override { ReportNotImplemented("Portal", "Activion"); }
  void ReportTimeline(TimelineChannels&) const override {}

  bool isLeft = false;

  /// How far outside the screen edge the portal stands, world units; 0.5.
  static constexpr float kOutsideEdge = 0.5f;
  /// Width its picture is drawn at when its object is narrower, world units; 1.6.
  static constexpr float kArtWidth = 1.6f;
};

/// A portal of the map: its trigger, and its glowing gate drawn where it will stand.
Portal& Build(PortalKind, const ObjectBuild& build, const PortalSettings& settings);

}  // namespace tandem
