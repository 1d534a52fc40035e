#include "level/LevelTemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <variant>

#include "level/LevelController.h"
#include "level/LevelDescription.h"
#include "level/PhysicsLayers.h"
#include "obstacles/AngryPig.h"
#include "obstacles/Fire.h"
#include "obstacles/Hole.h"
#include "obstacles/ObstacleRegistry.h"
#include "obstacles/PlatformSpawn.h"
#include "platform/AnimationController.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"

namespace tandem {
namespace {

using platform::GameObject;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

/// Drawing orders of level art: ground and hazards behind the door (1), the cage between
/// a held character (1) and a free one (3), carried keys in front of everything.
constexpr int kGroundOrder = 0;
constexpr int kCageOrder = 2;
constexpr int kKeyOrder = 4;
/// Height of the grass band on top of a ground block, world units; 1.
constexpr float kGrassHeight = 1.0f;
/// How far the art of ground at a side or the bottom of the map goes on past that edge,
/// world units; 40 (past the widest and tallest screens, where the background takes over).
constexpr float kGroundSkirt = 40.0f;
/// Distance within which a block's edge counts as the map's edge, world units.
constexpr float kEdgeTouch = 0.01f;

/// Art-only extensions of a ground block past the map's edges; the body keeps its size.
struct Skirt {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

Skirt SkirtOf(const LevelShape& shape, Vector2 size, Vector2 mapSize) {
  if (mapSize.x <= 0.0f || shape.kind != LevelShape::Kind::Box || shape.angle != 0.0f) return {};
  Skirt skirt;
  if (shape.centre.x - size.x / 2.0f <= -mapSize.x / 2.0f + kEdgeTouch) skirt.left = kGroundSkirt;
  if (shape.centre.x + size.x / 2.0f >= mapSize.x / 2.0f - kEdgeTouch) skirt.right = kGroundSkirt;
  if (shape.centre.y - size.y / 2.0f <= -mapSize.y / 2.0f + kEdgeTouch) skirt.bottom = kGroundSkirt;
  return skirt;
}

Vector2 BoundsOf(const LevelShape& shape) {
  switch (shape.kind) {
    case LevelShape::Kind::Box:
      return shape.size;
    case LevelShape::Kind::Circle:
      return {shape.radius * 2.0f, shape.radius * 2.0f};
    case LevelShape::Kind::Polygon: {
      Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
      for (const Vector2 v : shape.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
      }
      return hi - lo;
    }
    case LevelShape::Kind::Point:
      break;
  }
  return {1.0f, 1.0f};
}

platform::Collider2D& AddCollider(GameObject& o, const LevelShape& shape, bool trigger) {
  platform::Collider2D* collider = nullptr;
  switch (shape.kind) {
    case LevelShape::Kind::Circle:
      collider = &o.AddComponent<platform::CircleCollider2D>(shape.radius);
      break;
    case LevelShape::Kind::Polygon:
      collider = &o.AddComponent<platform::PolygonCollider2D>(shape.vertices);
      break;
    case LevelShape::Kind::Box:
    case LevelShape::Kind::Point:
      collider = &o.AddComponent<platform::BoxCollider2D>(BoundsOf(shape));
      break;
  }
  collider->SetTrigger(trigger);
  return *collider;
}

platform::SpriteRenderer& AddPicture(GameObject& o, const std::string& sprite, Vector2 size, int order) {
  auto& renderer = o.AddComponent<platform::SpriteRenderer>();
  renderer.SetSprite(Sprite{sprite});
  renderer.SetSize(size);
  renderer.SetSortingOrder(order);
  return renderer;
}

/// A picture repeated once per world unit across `size` (vertically too if asked).
void AddTiles(GameObject& o, const std::string& sprite, Vector2 size, bool vertically) {
  auto& renderer = o.AddComponent<platform::Renderer>();
  renderer.material().texture = Sprite{sprite};
  renderer.material().textureScale = {std::max(1.0f, std::round(size.x)),
                                      vertically ? std::max(1.0f, std::round(size.y)) : 1.0f};
  renderer.SetSize(size);
  renderer.SetSortingOrder(kGroundOrder);
}

/// Grass on top, earth below, both going on past the map's edges by `skirt`; children
/// turn with the block.
void AddGroundArt(platform::Runtime& r, GameObject& o, Vector2 size, Skirt skirt = {}) {
  const float grass = std::min(kGrassHeight, size.y);
  const float width = size.x + skirt.left + skirt.right;
  const float x = (skirt.right - skirt.left) / 2.0f;
  GameObject& top = r.CreateGameObject("Grass", &o);
  top.transform().SetLocalPosition({x, size.y / 2.0f - grass / 2.0f, 0.0f});
  AddTiles(top, "ground", {width, grass}, false);
  if (size.y > grass || skirt.bottom > 0.0f) {
    GameObject& fill = r.CreateGameObject("Earth", &o);
    fill.transform().SetLocalPosition({x, -grass / 2.0f - skirt.bottom / 2.0f, 0.0f});
    AddTiles(fill, "ground-fill", {width, size.y - grass + skirt.bottom}, true);
  }
}

platform::Rigidbody2D& AddKinematicBody(GameObject& o) {
  return o.AddComponent<platform::Rigidbody2D>(platform::BodyType::Kinematic);
}

void BuildFire(platform::Runtime& r, GameObject& o, const LevelObjectDescription& d, Fire& fire) {
  const Vector2 size = BoundsOf(d.shape);
  AddPicture(o, "fire-off", size, kGroundOrder);
  fire.fireAnimation = &o.AddComponent<platform::AnimationController>();
  GameObject& flame = r.CreateGameObject("Flame", &o);
  flame.SetTag(d.tag.empty() ? "Barrier" : d.tag);
  AddCollider(flame, d.shape, true);
  AddPicture(flame, "fire", size, kGroundOrder + 1);
  fire.fireObj = &flame;
  const auto& settings = std::get<FireSettings>(d.settings);
  flame.SetActive(settings.startOn);
  fire.fireAnimation->SetBool("Fire", settings.startOn);
}

void BuildAngryPig(GameObject& o, const LevelObjectDescription& d, AngryPig& pig) {
  AddCollider(o, d.shape, true);
  auto& sprite = AddPicture(o, "angry-pig", BoundsOf(d.shape), kGroundOrder + 1);
  sprite.SetFlipX(pig.endPos.x < pig.startPos.x);
  auto& animation = o.AddComponent<platform::AnimationController>();
  animation.SetPoseSelector([](const platform::AnimationController& a, platform::Seconds) {
    return Sprite{a.GetBool("Angry") ? "angry-pig-angry" : "angry-pig"};
  });
  animation.SetTarget(&sprite);
  pig.anim = &animation;
}

void BuildPlatformSpawn(platform::Runtime& r, const LevelObjectDescription& d, PlatformSpawn& spawner) {
  GameObject& platformObject = r.CreateGameObject("Platform", &spawner.gameObject());
  platformObject.SetLayer(PhysicsLayers::kGround);
  AddKinematicBody(platformObject);
  LevelShape local = d.shape;
  AddCollider(platformObject, local, false);
  AddTiles(platformObject, "platform", BoundsOf(d.shape), false);
  platformObject.SetActive(false);
  spawner.templatePlatform = &platformObject;
}

/// Builds the body, art and obstacle of one map object under `root`.
GameObject& BuildObject(platform::Runtime& r, GameObject& root, const LevelObjectDescription& d, Vector2 mapSize) {
  GameObject& o = r.CreateGameObject(d.name.empty() ? std::string(KindName(d.kind)) + " " + std::to_string(d.id) : d.name,
                                     &root);
  o.transform().SetLocalPosition(Vector3(d.shape.centre));
  o.transform().SetLocalEulerAngles({0.0f, 0.0f, d.shape.angle});
  if (!d.tag.empty() && d.kind != LevelObjectKind::Fire) o.SetTag(d.tag);
  const Vector2 size = BoundsOf(d.shape);

  Obstacle* obstacle = nullptr;
  if (const auto* entry = ObstacleRegistry::Find(d.kind)) obstacle = &entry->attach(o, d);

  switch (d.kind) {
    case LevelObjectKind::Ground:
      o.SetLayer(PhysicsLayers::kGround);
      AddCollider(o, d.shape, false);
      AddGroundArt(r, o, size, SkirtOf(d.shape, size, mapSize));
      break;
    case LevelObjectKind::Barrier:
      AddCollider(o, d.shape, true);
      AddTiles(o, "barrier", size, false);
      break;
    case LevelObjectKind::Portal:
      AddCollider(o, d.shape, true);
      AddPicture(o, "portal", size, kGroundOrder + 1);
      break;
    case LevelObjectKind::HoleIn:
      AddCollider(o, d.shape, true);
      AddPicture(o, "hole-in", size, kGroundOrder + 1);
      break;
    case LevelObjectKind::HoleOut:
      AddPicture(o, "hole-out", size, kGroundOrder + 1);
      break;
    case LevelObjectKind::Key:
      o.SetLayer(PhysicsLayers::kPickup);
      AddCollider(o, d.shape, true);
      AddPicture(o, "key", size, kKeyOrder);
      break;
    case LevelObjectKind::Cage:
      AddCollider(o, d.shape, true);
      AddPicture(o, "cage", size, kCageOrder);
      break;
    case LevelObjectKind::Plant:
      AddPicture(o, "plant", size, kGroundOrder + 1);
      break;
    case LevelObjectKind::Fire:
      BuildFire(r, o, d, static_cast<Fire&>(*obstacle));
      break;
    case LevelObjectKind::AngryPig:
      BuildAngryPig(o, d, static_cast<AngryPig&>(*obstacle));
      break;
    case LevelObjectKind::Ice:
      o.SetLayer(PhysicsLayers::kGround);
      AddCollider(o, d.shape, false);
      AddTiles(o, "ice", size, true);
      break;
    case LevelObjectKind::PlatformMove:
    case LevelObjectKind::PlatformRotate:
      o.SetLayer(PhysicsLayers::kGround);
      AddKinematicBody(o);
      AddCollider(o, d.shape, false);
      AddTiles(o, "platform", size, false);
      break;
    case LevelObjectKind::PlatformSpawn:
      o.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
      BuildPlatformSpawn(r, d, static_cast<PlatformSpawn&>(*obstacle));
      break;
    case LevelObjectKind::Decoration:
      if (!d.name.empty()) AddPicture(o, d.name, size, kGroundOrder);
      break;
    case LevelObjectKind::SpawnCharacter1:
    case LevelObjectKind::SpawnCharacter2:
    case LevelObjectKind::SpawnDoor:
    case LevelObjectKind::Point:
      break;
  }
  return o;
}

}  // namespace

platform::Prefab LevelTemplateBuilder::MakeTemplate(std::string name, LevelDescription description) {
  auto shared = std::make_shared<const LevelDescription>(std::move(description));
  return platform::Prefab(name, [shared, name](platform::Runtime& r) -> GameObject& {
    const LevelDescription& level = *shared;
    GameObject& root = r.CreateGameObject(name);
    auto& controller = root.AddComponent<LevelController>();
    controller.posSpawnCharacter1 = Vector3(level.spawnCharacter1);
    controller.posSpawnCharacter2 = Vector3(level.spawnCharacter2);
    controller.posSpawnDoor = Vector3(level.spawnDoor);
    level.Bounds(controller.boundsMin, controller.boundsMax);

    std::map<int, GameObject*> byId;
    for (const auto& object : level.objects) byId[object.id] = &BuildObject(r, root, object, level.mapSize);

    for (const auto& object : level.objects) {
      if (object.kind != LevelObjectKind::HoleIn) continue;
      auto* hole = byId[object.id]->GetComponent<Hole>();
      const auto& settings = std::get<HoleSettings>(object.settings);
      if (const auto it = byId.find(settings.holeOut); hole != nullptr && it != byId.end()) hole->holeOut = it->second;
    }
    for (const int id : level.obstacles)
      if (const auto it = byId.find(id); it != byId.end())
        if (auto* obstacle = it->second->GetComponent<Obstacle>()) controller.obstacles.push_back(obstacle);
    return root;
  });
}

}  // namespace tandem
