/*
 * Wraps a level description in a prefab whose factory builds the object tree anew for each
 * instance. The factory fills the root's LevelController, builds the objects in list order while
 * registering them by id, resolves their links, and last turns the obstacle ids into component
 * pointers, which exist only after the build.
 */
#include "level/LevelTemplateBuilder.h"

#include <memory>

#include "level/KindBuild.h"
#include "level/LevelController.h"
#include "levelfile/LevelDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem {
namespace {

using platform::GameObject;
using platform::Vector3;

/// Makes one map object under `root`, named, placed, turned and tagged, and builds it by
/// its kind.
GameObject& BuildObject(platform::Runtime& runtime, GameObject& root, const LevelObjectDescription& description,
                        TerrainTheme theme, LevelLinks& links) {
  const std::string& name = description.name;
  GameObject& object = runtime.CreateGameObject(
      name.empty() ? std::string(KindName(description.kind)) + " " + std::to_string(description.id) : name, &root);
  object.transform().SetLocalPosition(Vector3(description.shape.centre));
  object.transform().SetLocalEulerAngles({0.0f, 0.0f, description.shape.angle});
  if (!description.tag.empty()) object.SetTag(description.tag);
  // Position, turn and tag are set by now, so a kind's build step can read them from the object.
  BuildByKind({runtime, object, description, BoundsOf(description.shape), theme, links});
  return object;
}

}  // namespace

platform::Prefab LevelTemplateBuilder::MakeTemplate(std::string name, LevelDescription description) {
  // The factory outlives this call, so it shares ownership of one const description that every
  // instance reads.
  auto shared = std::make_shared<const LevelDescription>(std::move(description));
  return platform::Prefab(name, [shared, name](platform::Runtime& r) -> GameObject& {
    const LevelDescription& level = *shared;
    GameObject& root = r.CreateGameObject(name);
    auto& controller = root.AddComponent<LevelController>();
    controller.posSpawnCharacter1 = Vector3(level.spawnCharacter1);
    controller.posSpawnCharacter2 = Vector3(level.spawnCharacter2);
    controller.posSpawnDoor = Vector3(level.spawnDoor);
    level.Bounds(controller.boundsMin, controller.boundsMax);

    LevelLinks links;
    const TerrainTheme theme = level.terrain.value_or(TerrainTheme::Meadow);
    for (const auto& object : level.objects) links.Add(object.id, BuildObject(r, root, object, theme, links));
    // Runs once every object is added, so a link may name an object later in the list.
    links.Resolve();
    // List order and repeats carry over; an id without an object or an obstacle component is
    // skipped.
    for (const int id : level.obstacles)
      if (const GameObject* object = links.Find(id))
        if (auto* obstacle = object->GetComponent<Obstacle>()) controller.obstacles.push_back(obstacle);
    return root;
  });
}

}  // namespace tandem
