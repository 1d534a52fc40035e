#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "levelfile/LevelObjectKinds.h"

namespace tandem {

#define TANDEM_KIND_ENUMERATOR(name) name,
/// What a map object is in the game; a level designer picks it as the object's Class
/// (Type in Tiled 1.8 and older), spelled exactly like the enumerator. One per entry of
/// TANDEM_LEVEL_OBJECT_KINDS, in its order.
enum class LevelObjectKind { TANDEM_LEVEL_OBJECT_KINDS(TANDEM_KIND_ENUMERATOR) };
#undef TANDEM_KIND_ENUMERATOR

/// Calls `f(Kind{})` with the descriptor of `kind` and answers what it answers.
template <class F>
decltype(auto) VisitKind(LevelObjectKind kind, F&& f) {
  switch (kind) {
#define TANDEM_KIND_CASE(name) \
  case LevelObjectKind::name:  \
    return f(name##Kind{});
    TANDEM_LEVEL_OBJECT_KINDS(TANDEM_KIND_CASE)
#undef TANDEM_KIND_CASE
  }
  return f(DecorationKind{});  // not reached: every enumerator has its case
}

/// The traits of `kind`.
[[nodiscard]] const KindTraits& TraitsOf(LevelObjectKind kind);

/// The name a map uses for `kind`, e.g. "AngryPig".
[[nodiscard]] std::string_view KindName(LevelObjectKind kind);

/// The kind spelled `name` (case-sensitive), or nothing for an unknown name.
[[nodiscard]] std::optional<LevelObjectKind> ParseKind(std::string_view name);

/// Kinds that carry an obstacle and are reset at level start when listed.
[[nodiscard]] bool IsObstacle(LevelObjectKind kind);

/// Kinds whose bodies sit on the ground layer the characters stand on.
[[nodiscard]] bool IsGround(LevelObjectKind kind);

/// Kinds whose outline must be one a physics body could take: everything but markers and
/// decorations.
[[nodiscard]] bool HasBody(LevelObjectKind kind);

/// The tag an object of `kind` bears unless its `tag` property says otherwise; empty for
/// untagged kinds.
[[nodiscard]] std::string_view DefaultTag(LevelObjectKind kind);

/// Every kind, in list order.
[[nodiscard]] std::span<const LevelObjectKind> AllKindValues();

}  // namespace tandem
