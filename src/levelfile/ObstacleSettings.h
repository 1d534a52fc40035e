#pragma once

#include <string>
#include <variant>

#include "levelfile/DecorationArt.h"
#include "platform/Vector2.h"

namespace tandem {

// Per-kind settings of the obstacles, named like the obstacle components' fields. Positions
// are world units; object references are already resolved to the referenced object's centre.

struct PortalSettings {
  /// Stands beyond the left screen edge when true, beyond the right one when false.
  bool isLeft = false;
};

struct HoleSettings {
  /// Id of the HoleOut or Point object a character comes out at.
  int holeOut = 0;
  /// World position of that object.
  platform::Vector2 holeOutPosition{};
};

struct KeySettings {
  bool canFall = false;
  /// Where a falling key ends up; the key's own position when it does not fall.
  platform::Vector2 targetPosition{};
  /// Where the fall is measured from; default the key's own position.
  platform::Vector2 startPosition{};
  /// Seconds per world unit of the fall; default 0 (at once).
  float duration = 0.0f;
};

struct CageSettings {
  /// Holds the first character when true, the second when false.
  bool isPlayer1 = false;
};

struct FireSettings {
  /// Seconds off before each switch-on; greater than 0.
  float delayOn = 1.0f;
  /// Seconds on before each switch-off; greater than 0.
  float delayOff = 1.0f;
  /// Whether the flame shows before the first switch-on; default false.
  bool startOn = false;
};

struct AngryPigSettings {
  /// Where each charge begins; default the enemy's own position.
  platform::Vector2 startPos{};
  platform::Vector2 endPos{};
  /// Seconds per world unit of a charge; default 0.02.
  float duration = 0.02f;
};

struct PlatformMoveSettings {
  /// One end of the run; default the platform's own position.
  platform::Vector2 startPos{};
  platform::Vector2 endPos{};
  /// Seconds per world unit of one leg; default 0.02.
  float duration = 0.02f;
  /// Spin one clockwise turn a second while moving; default false.
  bool canRotate = false;
};

struct PlatformRotateSettings {
  /// Degrees counter-clockwise about z at one end; default the object's own angle.
  float startRotate = 0.0f;
  /// Degrees counter-clockwise about z at the other end.
  float endRotate = 0.0f;
  /// Seconds per degree of turn; default 0.02.
  float duration = 0.02f;
};

/// A picture without a body; it changes nothing in play.
struct DecorationSettings {
  /// Stem of the picture in assets/art/; one of DecorationArts().
  std::string art;
  /// Default Middle: with the terrain, in layer order.
  DecorationDepth depth = DecorationDepth::Middle;
  /// Mirrored left to right; default false.
  bool flip = false;
  /// How the picture moves on its own; each picture brings its own (DecorationArts()).
  AmbientMotion motion = AmbientMotion::None;
};

/// Nothing for kinds without settings (Plant, Ice, PlatformSpawn) and for other
/// non-obstacles.
using ObstacleSettings =
    std::variant<std::monostate, PortalSettings, HoleSettings, KeySettings, CageSettings,
                 FireSettings, AngryPigSettings, PlatformMoveSettings, PlatformRotateSettings,
                 DecorationSettings>;

}  // namespace tandem
