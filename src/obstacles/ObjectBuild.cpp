/*
 * Supplies the shared parts that build steps put objects together from: colliders, bodies,
 * pictures and tiled surfaces, plus the lookup that joins objects by id. The helpers build on each
 * other, a lively picture being a child picture with a mover, and a child picture a plain picture
 * on a new object. Links wait in a list until Resolve runs them, which must come after the last
 * Add, or Find may miss an object.
 */
#include "obstacles/ObjectBuild.h"

#include <algorithm>
#include <cmath>

#include "levelfile/LevelObjectDescription.h"
#include "levelfile/LevelShape.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Renderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"
#include "presentation/AmbientMover.h"
#include "world/PhysicsLayers.h"

namespace tandem {

using platform::GameObject;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

platform::GameObject* LevelLinks::Find(int id) const {
  const auto it = objects_.find(id);
  return it != objects_.end() ? it->second : nullptr;
}

void LevelLinks::Resolve() const {
  // A link gets the table as const, so it can look objects up but cannot add links to the list
  // being walked.
  for (const Link& link : links_) link(*this);
}

Vector2 BoundsOf(const LevelShape& shape) {
  switch (shape.kind) {
    case LevelShape::Kind::Box:
      return shape.size;
    case LevelShape::Kind::Circle:
      return {shape.radius * 2.0f, shape.radius * 2.0f};
    case LevelShape::Kind::Polygon: {
      // The limits start inside out so that the first vertex replaces both. Vertices (-1, 0), (2,
      // 0) and (0, 1) give lo (-1, 0) and hi (2, 1), so 3 by 1. This needs at least one vertex,
      // with coordinates within 1e9 of zero.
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

platform::Collider2D& AddCollider(GameObject& object, const LevelShape& shape, bool trigger) {
  // Each kind needs a case below, since one without would leave this null when SetTrigger is
  // called.
  platform::Collider2D* collider = nullptr;
  switch (shape.kind) {
    case LevelShape::Kind::Circle:
      collider = &object.AddComponent<platform::CircleCollider2D>(shape.radius);
      break;
    case LevelShape::Kind::Polygon:
      collider = &object.AddComponent<platform::PolygonCollider2D>(shape.vertices);
      break;
    case LevelShape::Kind::Box:
    // A point has no extent of its own, so it gets the 1 by 1 box that BoundsOf falls back to.
    case LevelShape::Kind::Point:
      collider = &object.AddComponent<platform::BoxCollider2D>(BoundsOf(shape));
      break;
  }
  collider->SetTrigger(trigger);
  return *collider;
}

platform::Rigidbody2D& AddKinematicBody(GameObject& object) {
  return object.AddComponent<platform::Rigidbody2D>(platform::BodyType::Kinematic);
}

void AddMovingPlatform(const ObjectBuild& build) {
  build.object.SetLayer(PhysicsLayers::kGround);
  AddKinematicBody(build.object);
  AddCollider(build.object, build.description.shape, false);
  AddTiles(build.object, "platform", build.size, false);
}

platform::SpriteRenderer& AddPicture(GameObject& object, const std::string& sprite, Vector2 size, int order) {
  auto& renderer = object.AddComponent<platform::SpriteRenderer>();
  renderer.SetSprite(Sprite{sprite});
  renderer.SetSize(size);
  renderer.SetSortingOrder(order);
  return renderer;
}

void AddTiles(GameObject& object, const std::string& sprite, Vector2 size, bool vertically, Vector2 tile, int order) {
  auto& renderer = object.AddComponent<platform::Renderer>();
  renderer.material().texture = Sprite{sprite};
  // Unit tiles are fitted in whole numbers, so no block is cut at the edge: a length of 3.4 shows
  // 3 slightly stretched ones. Other tile sizes keep their scale and may be cut: a length of 5
  // with tiles of 2 gives 2.5 repeats. Either way at least one is shown, so a length of 0.3
  // squeezes a single tile.
  const bool whole = tile.x == 1.0f && tile.y == 1.0f;
  const auto repeats = [whole](float length, float each) {
    return whole ? std::max(1.0f, std::round(length)) : std::max(1.0f, length / each);
  };
  // Without vertical repeats, one tile spans the whole height.
  renderer.material().textureScale = {repeats(size.x, tile.x), vertically ? repeats(size.y, tile.y) : 1.0f};
  renderer.SetSize(size);
  renderer.SetSortingOrder(order);
}

GameObject& AddChildPicture(platform::Runtime& runtime, GameObject& parent, const char* name, const std::string& sprite,
                            Vector2 at, Vector2 size, int order) {
  GameObject& child = runtime.CreateGameObject(name, &parent);
  child.transform().SetLocalPosition({at.x, at.y, 0.0f});
  AddPicture(child, sprite, size, order);
  return child;
}

GameObject& AddLivelyPicture(platform::Runtime& runtime, GameObject& object, const std::string& sprite, Vector2 size,
                             int order, AmbientMotion motion) {
  GameObject& art = AddChildPicture(runtime, object, "Art", sprite, {0.0f, 0.0f}, size, order);
  auto& mover = art.AddComponent<AmbientMover>();
  mover.motion = motion;
  mover.halfHeight = size.y / 2.0f;
  // The phase is taken once from the owner's world position, so the object must already be in its
  // place.
  const Vector3 at = object.transform().Position();
  mover.phase = AmbientMover::PhaseAt(at.x, at.y);
  return art;
}

}  // namespace tandem
