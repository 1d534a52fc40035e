#pragma once

#include "levelfile/KeyKind.h"
#include "obstacles/Obstacle.h"
#include "platform/Vector3.h"

namespace tandem {

struct ObjectBuild;

/// A key that may fall into place at level start, is carried by a character, and frees
/// a cage when its own trigger meets the cage.
class Key : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override { ReportNotImplemented("Key", "Activion"); }
  void ReportTimeline(TimelineChannels&) const override {}
  void OnTriggerBegin(platform::Collider2D& other) override;

  bool canFall = false;
  platform::Vector3 targetPosition{};
  platform::Vector3 startPosition{};
  /// Seconds per world unit of the fall; 0 arrives at once; default the level file's
  /// (KeySettings).
  float duration = KeySettings{}.duration;

  /// Size of the halo behind a key against the key's longer side; 1.9.
  static constexpr float kGlowScale = 1.9f;
};

/// A key of the map: a pickup trigger, drawn bobbing in front of a pulsing halo.
Key& Build(KeyKind, const ObjectBuild& build, const KeySettings& settings);

}  // namespace tandem
