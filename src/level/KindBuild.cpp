/*
 * Maps a kind known only at run time to its type, so overload resolution picks the matching Build.
 */
#include "level/KindBuild.h"

#include <variant>

#include "levelfile/LevelObjectDescription.h"

namespace tandem {

Obstacle* BuildByKind(const ObjectBuild& build) {
  const LevelObjectDescription& description = build.description;
  return VisitKind(description.kind, [&]<class Kind>(Kind kind) -> Obstacle* {
    // Throws std::bad_variant_access when settings hold another kind's type.
    const auto& settings = std::get<typename Kind::Settings>(description.settings);
    if constexpr (Kind::kTraits.obstacle) {
      return &Build(kind, build, settings);
    } else {
      Build(kind, build, settings);
      return nullptr;
    }
  });
}

}  // namespace tandem
