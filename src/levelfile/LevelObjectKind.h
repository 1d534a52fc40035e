#pragma once

#include <optional>
#include <string_view>

namespace tandem {

/// What a map object is in the game; a level designer picks it as the object's Class
/// (Type in Tiled 1.8 and older), spelled exactly like the enumerator.
enum class LevelObjectKind {
  Ground,
  Barrier,
  Portal,
  HoleIn,
  HoleOut,
  Key,
  Cage,
  Plant,
  Fire,
  AngryPig,
  Ice,
  PlatformMove,
  PlatformRotate,
  PlatformSpawn,
  SpawnCharacter1,
  SpawnCharacter2,
  SpawnDoor,
  Point,
  Decoration,
};

/// The name a map uses for `kind`, e.g. "AngryPig".
[[nodiscard]] std::string_view KindName(LevelObjectKind kind);

/// The kind spelled `name` (case-sensitive), or nothing for an unknown name.
[[nodiscard]] std::optional<LevelObjectKind> ParseKind(std::string_view name);

/// Kinds that carry an obstacle and are reset at level start when listed.
[[nodiscard]] bool IsObstacle(LevelObjectKind kind);

/// Kinds whose bodies sit on the ground layer the characters stand on.
[[nodiscard]] bool IsGround(LevelObjectKind kind);

/// Kinds that need a physics shape: everything but markers and art.
[[nodiscard]] bool HasBody(LevelObjectKind kind);

/// The tag an object of `kind` bears unless its `tag` property says otherwise; empty for
/// untagged kinds.
[[nodiscard]] std::string_view DefaultTag(LevelObjectKind kind);

}  // namespace tandem
