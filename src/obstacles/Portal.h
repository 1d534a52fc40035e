#pragma once

#include "obstacles/Obstacle.h"

namespace tandem {

/// Stands just outside the left or right screen edge; a character touching it wraps to
/// the other side (the wrap is the character's).
class Portal : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override { ReportNotImplemented("Portal", "Activion"); }

  bool isLeft = false;

  /// How far outside the screen edge the portal stands, world units; 0.5.
  static constexpr float kOutsideEdge = 0.5f;
};

}  // namespace tandem
