/*
 * Builds a hole's entrance and ties it to its exit in a second step.
 */
#include "obstacles/Hole.h"

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/scene/GameObject.h"

namespace tandem {

Hole& Build(HoleInKind, const ObjectBuild& build, const HoleSettings& settings) {
  auto& hole = build.object.AddComponent<Hole>();
  AddCollider(build.object, build.description.shape, true);
  AddPicture(build.object, "hole-in", build.size, DrawOrder::kHazard);
  // The id is copied because the link runs after Build has returned. An unknown id leaves holeOut
  // null.
  build.links.Later([&hole, exit = settings.holeOut](const LevelLinks& level) {
    if (platform::GameObject* found = level.Find(exit)) hole.holeOut = found;
  });
  return hole;
}

}  // namespace tandem
