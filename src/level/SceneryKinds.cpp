#include "level/SceneryKinds.h"

#include <algorithm>
#include <string>

#include "levelfile/LevelObjectDescription.h"
#include "obstacles/ObjectBuild.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"
#include "presentation/AmbientMover.h"
#include "presentation/ReachViewEdges.h"
#include "world/DrawOrder.h"
#include "world/PhysicsLayers.h"
#include "world/ScreenExtent.h"

namespace tandem {
namespace {

using platform::GameObject;
using platform::Vector2;

/// Height of the grass band on top of a ground block, world units; 1.
constexpr float kGrassHeight = 1.0f;
/// Width of one picture of the grass band, world units; 3 (the art varies along it).
constexpr float kTopTileWidth = 3.0f;
/// Size of one picture of the earth below, world units; 4 both ways.
constexpr float kFillTileSize = 4.0f;
/// Width of the rounded grass cap at each end of the band, world units; 0.6. Half of
/// it overhangs the block.
constexpr float kCapWidth = 0.6f;
/// Width of the dark outline down the sides and along the bottom of a block; world units; 0.07.
constexpr float kOutlineWidth = 0.07f;
/// How near the screen's edge a block's side or bottom must come to count as reaching it,
/// world units; 0.25 (maps are 46 wide, the screen a little more).
constexpr float kEdgeSlack = 0.25f;
/// How far the earth of a block on the level's bottom edge is drawn on below it, world
/// units; 4 (one picture of it), so no outline or sky shows at the screen's foot.
constexpr float kArtBelowLevel = 4.0f;

/// The screen edges a ground block reaches: its art goes on past them, so that a window of
/// any shape shows ground to its borders there.
struct EdgeReach {
  bool left = false;
  bool right = false;
  bool bottom = false;
};

EdgeReach ReachOf(const LevelShape& shape, Vector2 size) {
  if (shape.kind != LevelShape::Kind::Box || shape.angle != 0.0f) return {};
  const auto edgeX = static_cast<float>(ScreenExtent::kHalfWidth) - kEdgeSlack;
  const float edgeY = ScreenExtent::kHalfHeight - kEdgeSlack;
  return {shape.centre.x - size.x / 2.0f <= -edgeX, shape.centre.x + size.x / 2.0f >= edgeX,
          shape.centre.y - size.y / 2.0f <= -edgeY};
}

/// Stretches a surface of the block sideways to the view on the sides it reaches.
void ReachSideways(GameObject& surface, EdgeReach reach, float tileWidth) {
  if (!reach.left && !reach.right) return;
  auto& stretch = surface.AddComponent<ReachViewEdges>();
  stretch.left = reach.left;
  stretch.right = reach.right;
  stretch.tileWidth = tileWidth;
}

/// Grass band with rounded ends on top, varied earth below, outlined sides and bottom;
/// children turn with the block. On the screen edges the block reaches it has no outline
/// or rounded end: its earth and grass go on past them.
void AddGroundArt(platform::Runtime& runtime, GameObject& block, Vector2 size, TerrainTheme theme, EdgeReach reach) {
  const std::string look = "terrain-" + std::string(TerrainName(theme));
  const float grass = std::min(kGrassHeight, size.y);
  const float topY = size.y / 2.0f - grass / 2.0f;
  if (size.y > grass) {
    const float below = reach.bottom ? kArtBelowLevel : 0.0f;
    const float earth = size.y - grass + below;
    const float earthY = -grass / 2.0f - below / 2.0f;
    GameObject& fill = runtime.CreateGameObject("Earth", &block);
    fill.transform().SetLocalPosition({0.0f, earthY, 0.0f});
    AddTiles(fill, look + "-fill", {size.x, earth}, true, {kFillTileSize, kFillTileSize});
    ReachSideways(fill, reach, kFillTileSize);
    const Vector2 side{kOutlineWidth, earth};
    if (!reach.left)
      AddChildPicture(runtime, block, "Side", "terrain-outline", {-size.x / 2.0f + kOutlineWidth / 2.0f, earthY}, side,
                      DrawOrder::kGround);
    if (!reach.right)
      AddChildPicture(runtime, block, "Side", "terrain-outline", {size.x / 2.0f - kOutlineWidth / 2.0f, earthY}, side,
                      DrawOrder::kGround);
    if (!reach.bottom)
      AddChildPicture(runtime, block, "Bottom", "terrain-outline", {0.0f, -size.y / 2.0f + kOutlineWidth / 2.0f},
                      {size.x, kOutlineWidth}, DrawOrder::kGround);
  }
  GameObject& top = runtime.CreateGameObject("Grass", &block);
  top.transform().SetLocalPosition({0.0f, topY, 0.0f});
  AddTiles(top, look + "-top", {size.x, grass}, false, {kTopTileWidth, 1.0f});
  ReachSideways(top, reach, kTopTileWidth);
  for (const float end : {-1.0f, 1.0f}) {
    if (end < 0.0f ? reach.left : reach.right) continue;
    GameObject& cap = AddChildPicture(runtime, block, "GrassEnd", look + "-edge", {end * size.x / 2.0f, topY},
                                      {kCapWidth, grass}, DrawOrder::kGround);
    cap.GetComponent<platform::SpriteRenderer>()->SetFlipX(end > 0.0f);
  }
}

}  // namespace

void Build(GroundKind, const ObjectBuild& build, std::monostate) {
  build.object.SetLayer(PhysicsLayers::kGround);
  AddCollider(build.object, build.description.shape, false);
  AddGroundArt(build.runtime, build.object, build.size, build.theme, ReachOf(build.description.shape, build.size));
}

void Build(BarrierKind, const ObjectBuild& build, std::monostate) {
  AddCollider(build.object, build.description.shape, true);
  AddTiles(build.object, "barrier", build.size, false);
}

void Build(HoleOutKind, const ObjectBuild& build, std::monostate) {
  AddLivelyPicture(build.runtime, build.object, "hole-out", build.size, DrawOrder::kHazard, AmbientMotion::Pulse);
}

void Build(DecorationKind, const ObjectBuild& build, const DecorationSettings& settings) {
  if (settings.art.empty()) return;
  const int order = settings.depth == DecorationDepth::Back    ? DrawOrder::kBackDecoration
                    : settings.depth == DecorationDepth::Front ? DrawOrder::kFrontDecoration
                                                               : DrawOrder::kGround;
  auto& sprite = AddPicture(build.object, settings.art, build.size, order);
  sprite.SetFlipX(settings.flip);
  if (settings.motion == AmbientMotion::None) return;
  auto& mover = build.object.AddComponent<AmbientMover>();
  mover.motion = settings.motion;
  mover.halfHeight = build.size.y / 2.0f;
  const Vector2 centre = build.description.shape.centre;
  mover.phase = AmbientMover::PhaseAt(centre.x, centre.y);
}

}  // namespace tandem
