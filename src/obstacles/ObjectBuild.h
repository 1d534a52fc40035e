#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "levelfile/TerrainTheme.h"
#include "platform/Vector2.h"
#include "world/AmbientMotion.h"
#include "world/DrawOrder.h"

namespace tandem {

namespace platform {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Runtime;
class SpriteRenderer;
}  // namespace platform
struct LevelObjectDescription;
struct LevelShape;

/// The objects of a level being built, by Tiled id, for a build step that needs another
/// object of the map (a hole's exit): it asks once every object exists.
class LevelLinks {
 public:
  using Link = std::function<void(const LevelLinks&)>;

  /// Runs `link` once the whole level is built.
  void Later(Link link) { links_.push_back(std::move(link)); }
  /// The object built for Tiled id `id`, or null when the map has none.
  [[nodiscard]] platform::GameObject* Find(int id) const;

  /// For the level builder: the object built for `id`.
  void Add(int id, platform::GameObject& object) { objects_[id] = &object; }
  /// For the level builder, once every object is built: runs the links, in the order asked.
  void Resolve() const;

 private:
  std::map<int, platform::GameObject*> objects_;
  std::vector<Link> links_;
};

/// What a kind's build step works with: the object made for one map object (named, placed,
/// turned and tagged), the object's description, its extent and the level's ground look.
struct ObjectBuild {
  platform::Runtime& runtime;
  platform::GameObject& object;
  const LevelObjectDescription& description;
  /// The object's extent, world units.
  platform::Vector2 size;
  /// The look of the level's ground.
  TerrainTheme theme;
  /// The other objects of the level, for a step that links to one.
  LevelLinks& links;
};

// The pieces a build step makes its object of.

/// The width and height `shape` covers, world units; 1 × 1 for a point.
[[nodiscard]] platform::Vector2 BoundsOf(const LevelShape& shape);

/// A collider of `shape` on `object`: a box, circle or convex polygon.
platform::Collider2D& AddCollider(platform::GameObject& object, const LevelShape& shape, bool trigger);

/// A kinematic body: moved by tweens, it carries what stands on it.
platform::Rigidbody2D& AddKinematicBody(platform::GameObject& object);

/// The object as a platform that moves or turns: ground of its shape on a kinematic body,
/// drawn as repeated blocks.
void AddMovingPlatform(const ObjectBuild& build);

/// One picture of `size`, drawn at `order`.
platform::SpriteRenderer& AddPicture(platform::GameObject& object, const std::string& sprite, platform::Vector2 size,
                                     int order);

/// A picture repeated once per `tile` world units across `size` (vertically too if asked).
void AddTiles(platform::GameObject& object, const std::string& sprite, platform::Vector2 size, bool vertically,
              platform::Vector2 tile = {1.0f, 1.0f}, int order = DrawOrder::kGround);

/// A child object `name` of `parent` at local `at`, showing one picture.
platform::GameObject& AddChildPicture(platform::Runtime& runtime, platform::GameObject& parent, const char* name,
                                      const std::string& sprite, platform::Vector2 at, platform::Vector2 size,
                                      int order);

/// A picture on a child of `object` that moves on its own; the child has no collider, so
/// the motion never reaches the physics.
platform::GameObject& AddLivelyPicture(platform::Runtime& runtime, platform::GameObject& object,
                                       const std::string& sprite, platform::Vector2 size, int order,
                                       AmbientMotion motion);

}  // namespace tandem
