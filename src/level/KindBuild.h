#pragma once

#include <concepts>
#include <type_traits>

#include "level/SceneryKinds.h"
#include "levelfile/LevelObjectKinds.h"
#include "obstacles/AngryPig.h"
#include "obstacles/Cage.h"
#include "obstacles/Fire.h"
#include "obstacles/Hole.h"
#include "obstacles/Ice.h"
#include "obstacles/Key.h"
#include "obstacles/ObjectBuild.h"
#include "obstacles/Plant.h"
#include "obstacles/PlatformMove.h"
#include "obstacles/PlatformRotate.h"
#include "obstacles/PlatformSpawn.h"
#include "obstacles/Portal.h"

namespace tandem {

/// `T` is a reference to an obstacle component.
template <class T>
concept ObstacleReference = std::is_lvalue_reference_v<T> && std::derived_from<std::remove_reference_t<T>, Obstacle>;

/// `Build(Kind{}, build, settings)` exists and answers the obstacle it added.
template <class Kind>
concept BuildsObstacle = requires(const ObjectBuild& build, const typename Kind::Settings& settings) {
  { Build(Kind{}, build, settings) } -> ObstacleReference;
};

/// `Build(Kind{}, build, settings)` exists and answers nothing.
template <class Kind>
concept BuildsScenery = requires(const ObjectBuild& build, const typename Kind::Settings& settings) {
  { Build(Kind{}, build, settings) } -> std::same_as<void>;
};

/// The kind has its build step (declared in its obstacle's header, or in level/SceneryKinds.h
/// for kinds without one), and it answers an obstacle exactly when the kind's traits say
/// it carries one.
template <class Kind>
concept HasBuildStep =
    (Kind::kTraits.obstacle && BuildsObstacle<Kind>) || (!Kind::kTraits.obstacle && BuildsScenery<Kind>);

namespace kind_build_detail {
template <class Kind>
consteval bool BuildStepChecked() {
  static_assert(HasBuildStep<Kind>,
                "this kind of TANDEM_LEVEL_OBJECT_KINDS has no Build(Kind, const ObjectBuild&, const Settings&), "
                "or its answer differs from kTraits.obstacle (docs/levels.md, Adding a kind)");
  return true;
}
template <class... Kinds>
consteval bool EveryKindBuilds(KindList<Kinds...>) {
  return (BuildStepChecked<Kinds>() && ...);
}
}  // namespace kind_build_detail

static_assert(kind_build_detail::EveryKindBuilds(AllKinds{}));

/// Builds one map object by its kind's build step: its components, body and art on
/// `build.object`. Answers its obstacle, or null for kinds without one.
Obstacle* BuildByKind(const ObjectBuild& build);

}  // namespace tandem
