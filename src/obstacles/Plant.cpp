/*
 * Builds a plant from a component and a picture alone, without collider, link or setting to read.
 */
#include "obstacles/Plant.h"

#include "obstacles/ObjectBuild.h"
#include "platform/scene/GameObject.h"

namespace tandem {

Plant& Build(PlantKind, const ObjectBuild& build, std::monostate) {
  auto& plant = build.object.AddComponent<Plant>();
  AddPicture(build.object, "plant", build.size, DrawOrder::kHazard);
  return plant;
}

}  // namespace tandem
