#include "level/LevelTemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <variant>

#include "level/LevelController.h"
#include "levelfile/LevelDescription.h"
#include "obstacles/AngryPig.h"
#include "obstacles/Fire.h"
#include "obstacles/Hole.h"
#include "obstacles/ObstacleRegistry.h"
#include "obstacles/PlatformSpawn.h"
#include "obstacles/Portal.h"
#include "platform/AnimationController.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "presentation/AmbientMover.h"
#include "world/DrawOrder.h"
#include "world/PhysicsLayers.h"

namespace tandem {
namespace {

using platform::GameObject;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

/// Drawing orders of level art; world/DrawOrder.h sets them against the characters'.
constexpr int kBackOrder = DrawOrder::kBackDecoration;
constexpr int kGroundOrder = DrawOrder::kGround;
constexpr int kCageOrder = DrawOrder::kCage;
constexpr int kKeyOrder = DrawOrder::kKey;
constexpr int kFrontOrder = DrawOrder::kFrontDecoration;
/// Height of the grass band on top of a ground block, world units; 1.
constexpr float kGrassHeight = 1.0f;
/// Width of one picture of the grass band, world units; 3 (the art varies along it).
constexpr float kTopTileWidth = 3.0f;
/// Size of one picture of the earth below, world units; 4 both ways.
constexpr float kFillTileSize = 4.0f;
/// Width of the rounded grass cap at each end of the band, world units; 0.6. Half of
/// it overhangs the block.
constexpr float kCapWidth = 0.6f;
/// Size of the halo behind a key against the key's longer side; 1.9.
constexpr float kKeyGlowScale = 1.9f;
/// Width a portal's picture is drawn at when its object is narrower, world units; 1.6.
constexpr float kPortalArtWidth = 1.6f;
/// Width of the dark outline down the sides and along the bottom of a block; world units; 0.07.
constexpr float kOutlineWidth = 0.07f;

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

/// A picture repeated once per `tile` world units across `size` (vertically too if asked).
void AddTiles(GameObject& o, const std::string& sprite, Vector2 size, bool vertically, Vector2 tile = {1.0f, 1.0f},
              int order = kGroundOrder) {
  auto& renderer = o.AddComponent<platform::Renderer>();
  renderer.material().texture = Sprite{sprite};
  const bool whole = tile.x == 1.0f && tile.y == 1.0f;
  const auto repeats = [whole](float length, float each) {
    return whole ? std::max(1.0f, std::round(length)) : std::max(1.0f, length / each);
  };
  renderer.material().textureScale = {repeats(size.x, tile.x), vertically ? repeats(size.y, tile.y) : 1.0f};
  renderer.SetSize(size);
  renderer.SetSortingOrder(order);
}

GameObject& AddChildPicture(platform::Runtime& r, GameObject& parent, const char* name, const std::string& sprite,
                            Vector2 at, Vector2 size, int order) {
  GameObject& child = r.CreateGameObject(name, &parent);
  child.transform().SetLocalPosition({at.x, at.y, 0.0f});
  AddPicture(child, sprite, size, order);
  return child;
}

/// Grass band with rounded ends on top, varied earth below, outlined sides and bottom;
/// children turn with the block.
void AddGroundArt(platform::Runtime& r, GameObject& o, Vector2 size, TerrainTheme theme) {
  const std::string look = "terrain-" + std::string(TerrainName(theme));
  const float grass = std::min(kGrassHeight, size.y);
  const float topY = size.y / 2.0f - grass / 2.0f;
  if (size.y > grass) {
    GameObject& fill = r.CreateGameObject("Earth", &o);
    fill.transform().SetLocalPosition({0.0f, -grass / 2.0f, 0.0f});
    AddTiles(fill, look + "-fill", {size.x, size.y - grass}, true, {kFillTileSize, kFillTileSize});
    const float sideY = -grass / 2.0f;
    const Vector2 side{kOutlineWidth, size.y - grass};
    AddChildPicture(r, o, "Side", "terrain-outline", {-size.x / 2.0f + kOutlineWidth / 2.0f, sideY}, side,
                    kGroundOrder);
    AddChildPicture(r, o, "Side", "terrain-outline", {size.x / 2.0f - kOutlineWidth / 2.0f, sideY}, side,
                    kGroundOrder);
    AddChildPicture(r, o, "Bottom", "terrain-outline", {0.0f, -size.y / 2.0f + kOutlineWidth / 2.0f},
                    {size.x, kOutlineWidth}, kGroundOrder);
  }
  GameObject& top = r.CreateGameObject("Grass", &o);
  top.transform().SetLocalPosition({0.0f, topY, 0.0f});
  AddTiles(top, look + "-top", {size.x, grass}, false, {kTopTileWidth, 1.0f});
  for (const float end : {-1.0f, 1.0f}) {
    GameObject& cap = AddChildPicture(r, o, "GrassEnd", look + "-edge", {end * size.x / 2.0f, topY},
                                      {kCapWidth, grass}, kGroundOrder);
    cap.GetComponent<platform::SpriteRenderer>()->SetFlipX(end > 0.0f);
  }
}

/// A picture on a child of `o` that moves on its own; the child has no collider, so the
/// motion never reaches the physics.
GameObject& AddLivelyPicture(platform::Runtime& r, GameObject& o, const std::string& sprite, Vector2 size, int order,
                             AmbientMotion motion) {
  GameObject& art = AddChildPicture(r, o, "Art", sprite, {0.0f, 0.0f}, size, order);
  auto& mover = art.AddComponent<AmbientMover>();
  mover.motion = motion;
  mover.halfHeight = size.y / 2.0f;
  const Vector3 at = o.transform().Position();
  mover.phase = AmbientMover::PhaseAt(at.x, at.y);
  return art;
}

void BuildDecoration(GameObject& o, const LevelObjectDescription& d) {
  const auto& settings = std::get<DecorationSettings>(d.settings);
  if (settings.art.empty()) return;
  const int order = settings.depth == DecorationDepth::Back    ? kBackOrder
                    : settings.depth == DecorationDepth::Front ? kFrontOrder
                                                               : kGroundOrder;
  auto& sprite = AddPicture(o, settings.art, BoundsOf(d.shape), order);
  sprite.SetFlipX(settings.flip);
  if (settings.motion == AmbientMotion::None) return;
  auto& mover = o.AddComponent<AmbientMover>();
  mover.motion = settings.motion;
  mover.halfHeight = BoundsOf(d.shape).y / 2.0f;
  mover.phase = AmbientMover::PhaseAt(d.shape.centre.x, d.shape.centre.y);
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
  AddLivelyPicture(r, flame, "fire", size, kGroundOrder + 1, AmbientMotion::Pulse);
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
  animation.SetPoseSelector([](const platform::AnimationController& a, platform::Seconds) -> const Sprite& {
    static const Sprite angry{"angry-pig-angry"}, calm{"angry-pig"};
    return a.GetBool("Angry") ? angry : calm;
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

/// What building one map object's body and art works with.
struct ObjectBuild {
  platform::Runtime& r;
  GameObject& o;
  const LevelObjectDescription& d;
  /// The object's extent, world units.
  Vector2 size;
  TerrainTheme theme;
  /// Its obstacle component, for obstacle kinds.
  Obstacle* obstacle;
};

// One overload per kind of the list: the body and art of its objects. A kind without one
// does not build.

void Build(GroundKind, const ObjectBuild& b) {
  b.o.SetLayer(PhysicsLayers::kGround);
  AddCollider(b.o, b.d.shape, false);
  AddGroundArt(b.r, b.o, b.size, b.theme);
}

void Build(BarrierKind, const ObjectBuild& b) {
  AddCollider(b.o, b.d.shape, true);
  AddTiles(b.o, "barrier", b.size, false);
}

void Build(PortalKind, const ObjectBuild& b) {
  AddCollider(b.o, b.d.shape, true);
  // The portal itself waits just beyond the screen edge; its picture is centred on the
  // edge, so the player sees half a glowing gate where a character will come through.
  const bool left = std::get<PortalSettings>(b.d.settings).isLeft;
  GameObject& art = AddLivelyPicture(b.r, b.o, "portal", {std::max(b.size.x, kPortalArtWidth), b.size.y},
                                     kGroundOrder + 1, AmbientMotion::Pulse);
  art.transform().SetLocalPosition({left ? Portal::kOutsideEdge : -Portal::kOutsideEdge, 0.0f, 0.0f});
}

void Build(HoleInKind, const ObjectBuild& b) {
  AddCollider(b.o, b.d.shape, true);
  AddPicture(b.o, "hole-in", b.size, kGroundOrder + 1);
}

void Build(HoleOutKind, const ObjectBuild& b) {
  AddLivelyPicture(b.r, b.o, "hole-out", b.size, kGroundOrder + 1, AmbientMotion::Pulse);
}

void Build(KeyKind, const ObjectBuild& b) {
  b.o.SetLayer(PhysicsLayers::kPickup);
  AddCollider(b.o, b.d.shape, true);
  // The halo comes first so that it is drawn behind the key it belongs to.
  AddLivelyPicture(b.r, b.o, "key-glow", Vector2{1.0f, 1.0f} * (std::max(b.size.x, b.size.y) * kKeyGlowScale),
                   kKeyOrder, AmbientMotion::Pulse);
  AddLivelyPicture(b.r, b.o, "key", b.size, kKeyOrder, AmbientMotion::Bob);
}

void Build(CageKind, const ObjectBuild& b) {
  // A weightless body that never moves: only a dynamic body meets a trigger, and a key
  // falling into the cage, or lying in it, must open it as a carried one does.
  auto& body = b.o.AddComponent<platform::Rigidbody2D>(platform::BodyType::Dynamic);
  body.SetGravityScale(0.0f);
  body.SetFixedRotation(true);
  AddCollider(b.o, b.d.shape, true);
  AddPicture(b.o, "cage", b.size, kCageOrder);
}

void Build(PlantKind, const ObjectBuild& b) { AddPicture(b.o, "plant", b.size, kGroundOrder + 1); }

void Build(FireKind, const ObjectBuild& b) { BuildFire(b.r, b.o, b.d, static_cast<Fire&>(*b.obstacle)); }

void Build(AngryPigKind, const ObjectBuild& b) { BuildAngryPig(b.o, b.d, static_cast<AngryPig&>(*b.obstacle)); }

void Build(IceKind, const ObjectBuild& b) {
  b.o.SetLayer(PhysicsLayers::kGround);
  AddCollider(b.o, b.d.shape, false);
  AddTiles(b.o, "ice", b.size, true);
}

void BuildMovingPlatform(const ObjectBuild& b) {
  b.o.SetLayer(PhysicsLayers::kGround);
  AddKinematicBody(b.o);
  AddCollider(b.o, b.d.shape, false);
  AddTiles(b.o, "platform", b.size, false);
}

void Build(PlatformMoveKind, const ObjectBuild& b) { BuildMovingPlatform(b); }

void Build(PlatformRotateKind, const ObjectBuild& b) { BuildMovingPlatform(b); }

void Build(PlatformSpawnKind, const ObjectBuild& b) {
  b.o.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  BuildPlatformSpawn(b.r, b.d, static_cast<PlatformSpawn&>(*b.obstacle));
}

// Markers: only their position counts, read from the description.
void Build(SpawnCharacter1Kind, const ObjectBuild&) {}
void Build(SpawnCharacter2Kind, const ObjectBuild&) {}
void Build(SpawnDoorKind, const ObjectBuild&) {}
void Build(PointKind, const ObjectBuild&) {}

void Build(DecorationKind, const ObjectBuild& b) { BuildDecoration(b.o, b.d); }

/// Builds the body, art and obstacle of one map object under `root`.
GameObject& BuildObject(platform::Runtime& r, GameObject& root, const LevelObjectDescription& d,
                        TerrainTheme theme) {
  GameObject& o = r.CreateGameObject(d.name.empty() ? std::string(KindName(d.kind)) + " " + std::to_string(d.id) : d.name,
                                     &root);
  o.transform().SetLocalPosition(Vector3(d.shape.centre));
  o.transform().SetLocalEulerAngles({0.0f, 0.0f, d.shape.angle});
  if (!d.tag.empty() && d.kind != LevelObjectKind::Fire) o.SetTag(d.tag);
  Obstacle* obstacle = ObstacleRegistry::Attach(o, d);
  const ObjectBuild build{r, o, d, BoundsOf(d.shape), theme, obstacle};
  VisitKind(d.kind, [&](auto kind) { Build(kind, build); });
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
    const TerrainTheme theme = level.terrain.value_or(TerrainTheme::Meadow);
    for (const auto& object : level.objects) byId[object.id] = &BuildObject(r, root, object, theme);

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
