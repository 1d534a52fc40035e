/*
 * Builds small sketched levels and reads the finished scene back, checking that art follows its
 * own rules for depth, motion and extent while triggers and colliders keep the level's geometry. A
 * test fills a LevelSketch, passes the result to Start, calls Build and runs some frames before it
 * judges the pictures. Objects are then looked up by name in the fixture's runtime, and their
 * sprite renderers are gathered from the object and its children.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/Manager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "presentation/AmbientMover.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using test::GameFixture;
using test::LevelSketch;

class LevelArt : public GameFixture {
 protected:
  platform::GameObject& Object(const std::string& name) {
    platform::GameObject* found = runtime_.Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // The order of the result matters to callers: the key test takes index 0 as the picture drawn
  // first.
  static std::vector<platform::SpriteRenderer*> Pictures(const platform::GameObject& o) {
    std::vector<platform::SpriteRenderer*> out;
    o.GetComponentsInChildren(out);
    return out;
  }
};

TEST_F(LevelArt, DecorationsHaveNoBodyAndAreDrawnAtTheirDepth) {
  LevelSketch sketch;
  // The ground's top is at -10 + 2/2 = -9. The tree (centre -7, height 4) and the tuft (centre
  // -8.5, height 1) both have their lower edge there, so they stand on it.
  sketch.Ground({0.0f, -10.0f}, {40.0f, 2.0f}).Spawns({-5.0f, -8.0f}, {5.0f, -8.0f}, {0.0f, -7.0f});
  sketch.Add(LevelObjectKind::Decoration, {-8.0f, -7.0f}, {3.0f, 4.0f}, DecorationSettings{"tree", DecorationDepth::Back,
                                                                                          true, AmbientMotion::Sway})
      .name = "tree";
  sketch.Add(LevelObjectKind::Decoration, {8.0f, -8.5f}, {1.5f, 1.0f},
             DecorationSettings{"grass-tuft", DecorationDepth::Front, false, AmbientMotion::None})
      .name = "tuft";
  // Default settings name no picture, which is the case the last check of this test needs.
  sketch.Add(LevelObjectKind::Decoration, {0.0f, 5.0f}, {1.0f, 1.0f}, DecorationSettings{}).name = "note";
  Start({sketch.Build()});
  Build();
  Frames(30);

  platform::GameObject& tree = Object("tree");
  std::vector<platform::Collider2D*> colliders;
  // The search covers children too, so a collider on a child that carries the picture would also
  // be caught.
  tree.GetComponentsInChildren(colliders);
  EXPECT_TRUE(colliders.empty());
  ASSERT_EQ(Pictures(tree).size(), 1u);
  EXPECT_LT(Pictures(tree)[0]->SortingOrder(), 0) << "behind the terrain";
  EXPECT_TRUE(Pictures(tree)[0]->FlipX());
  EXPECT_NE(tree.GetComponent<AmbientMover>(), nullptr);
  EXPECT_GT(Pictures(Object("tuft"))[0]->SortingOrder(), 3) << "in front of the characters";
  EXPECT_EQ(Object("tuft").GetComponent<AmbientMover>(), nullptr);
  EXPECT_TRUE(Pictures(Object("note")).empty()) << "a decoration without a picture draws nothing";
}

TEST_F(LevelArt, AKeysHaloIsDrawnBehindItAndOnlyThePicturesMove) {
  LevelSketch sketch;
  sketch.Ground({0.0f, -10.0f}, {40.0f, 2.0f}).Spawns({-5.0f, -8.0f}, {5.0f, -8.0f}, {0.0f, -7.0f});
  sketch.Add(LevelObjectKind::Key, {10.0f, 0.0f}, {1.0f, 1.0f}, KeySettings{}).name = "key";
  Start({sketch.Build()});
  Build();
  platform::GameObject& key = Object("key");
  // Plain auto makes a copy, so this keeps the height from before any frame has run and both later
  // height checks compare against it.
  const auto at = key.transform().Position();
  // Time must pass for the bob to lift the picture off its start. The check below is for
  // inequality, so a frame count that lands exactly on the rest height would fail.
  Frames(45);
  const auto pictures = Pictures(key);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->GetSprite().name, "key-glow") << "drawn first, so behind";
  EXPECT_EQ(pictures[1]->GetSprite().name, "key");
  // The picture bobs; the key with its trigger stays where the level put it.
  EXPECT_NE(pictures[1]->transform().Position().y, at.y);
  EXPECT_FLOAT_EQ(key.transform().Position().y, at.y);
}

TEST_F(LevelArt, APortalsPictureSitsOnItsScreenEdge) {
  LevelSketch sketch;
  sketch.Ground({0.0f, -10.0f}, {40.0f, 2.0f}).Spawns({-5.0f, -8.0f}, {5.0f, -8.0f}, {0.0f, -7.0f});
  // The sketched x of 23 lies just inside the level's edge, 13 * 16 / 9 = 23.11, so the last check
  // of this test holds only if the trigger ends up further out than sketched.
  sketch.Add(LevelObjectKind::Portal, {-23.0f, -7.0f}, {1.0f, 4.0f}, PortalSettings{true}).name = "left gate";
  sketch.Add(LevelObjectKind::Portal, {23.0f, -7.0f}, {1.0f, 4.0f}, PortalSettings{false}).name = "right gate";
  Start({sketch.Build()});
  Build();
  Frames(2);
  const float edge = Manager::instance->width;
  // With a width of zero both edges would be x = 0 and the two sides could not be told apart, so
  // the test stops here.
  ASSERT_GT(edge, 1.0f);
  EXPECT_NEAR(Pictures(Object("left gate"))[0]->transform().Position().x, -edge, 1e-3f);
  EXPECT_NEAR(Pictures(Object("right gate"))[0]->transform().Position().x, edge, 1e-3f);
  EXPECT_GT(std::abs(Object("left gate").transform().Position().x), edge) << "the trigger stays beyond the edge";
}

// Fault pinned: ground art ended where the map does, so a window wider than 16:9 showed
// the floor stop short of its borders, and at 4:3 the floor's bottom outline sat on a row
// of sky. Ground on a screen edge goes on past it; other ground keeps its outlined ends.
TEST_F(LevelArt, GroundOnTheScreensEdgesReachesTheWindowsBordersWhateverItsShape) {
  LevelSketch sketch;
  // Spans x from -23 to 23 and y from -13 to -9, so it meets the left, right and bottom edges of
  // the level. The 0.11 left over at each side still counts as being on the edge.
  sketch.Ground({0.0f, -11.0f}, {46.0f, 4.0f}).Spawns({-5.0f, -8.0f}, {5.0f, -8.0f}, {0.0f, -7.0f});
  sketch.Ground({0.0f, 0.0f}, {6.0f, 2.0f});  // a ledge in the middle
  sketch.Ground({-21.0f, 4.0f}, {4.0f, 2.0f});  // a ledge on the left edge only
  Start({sketch.Build()});
  Build();
  // Looks at direct children only and returns a list, since one block can have several pieces of
  // the same name, such as two "Side" children. Calling at(0) on an empty result throws, which
  // fails the test.
  const auto childrenNamed = [](const platform::GameObject& o, const std::string& name) {
    std::vector<const platform::GameObject*> out;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      if (o.Child(i).Name() == name) out.push_back(&o.Child(i));
    return out;
  };
  // Blocks are numbered in the order the sketch added them: floor, middle ledge, left ledge.
  // Reordering the Ground calls above would swap these references.
  const platform::GameObject& floor = Object("Ground1");
  const platform::GameObject& middle = Object("Ground2");
  const platform::GameObject& left = Object("Ground3");
  // The shapes run from 4:3 through 2.37 and 6.25 to an upright 0.56. Only the first entry spells
  // out std::pair; the rest convert to the type deduced from it.
  for (const auto& [w, h] : {std::pair{800, 600}, {2560, 1080}, {5000, 800}, {720, 1280}}) {
    // The level is not rebuilt between sizes, so the art has to follow the window while the level
    // is running.
    runtime_.Display().SetSize(w, h);
    Frames(2);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const platform::Camera& camera = *platform::Camera::Main(runtime_);
    const float viewLeft = camera.transform().Position().x - camera.HalfWidth();
    const float viewRight = camera.transform().Position().x + camera.HalfWidth();
    const float viewBottom = camera.transform().Position().y - camera.OrthographicSize();
    for (const char* surface : {"Earth", "Grass"}) {
      const platform::GameObject& art = *childrenNamed(floor, surface).at(0);
      const auto& renderer = *art.GetComponent<platform::Renderer>();
      const float x = art.transform().Position().x;
      EXPECT_LT(x - renderer.Size().x / 2.0f, viewLeft) << surface;
      EXPECT_GT(x + renderer.Size().x / 2.0f, viewRight) << surface;
    }
    const platform::GameObject& earth = *childrenNamed(floor, "Earth").at(0);
    EXPECT_LT(earth.transform().Position().y - earth.GetComponent<platform::Renderer>()->Size().y / 2.0f,
              viewBottom - 1.0f);
    const platform::GameObject& ledge = *childrenNamed(left, "Grass").at(0);
    EXPECT_LT(ledge.transform().Position().x - ledge.GetComponent<platform::Renderer>()->Size().x / 2.0f, viewLeft);
    // The right end is fixed at -21 + 4/2 = -19 while the left end grows. If the art reached x =
    // -30, its centre would be -24.5 and its width 11, and -24.5 + 5.5 is still -19.
    EXPECT_NEAR(ledge.transform().Position().x + ledge.GetComponent<platform::Renderer>()->Size().x / 2.0f, -19.0f,
                1e-4f) << "it keeps its own end inside the screen";
  }
  EXPECT_TRUE(childrenNamed(floor, "Side").empty());
  EXPECT_TRUE(childrenNamed(floor, "Bottom").empty());
  EXPECT_TRUE(childrenNamed(floor, "GrassEnd").empty());
  // Only the end inside the screen, at x = -19, keeps its outline and grass end; the one on the
  // left edge has none.
  EXPECT_EQ(childrenNamed(left, "Side").size(), 1u);
  EXPECT_EQ(childrenNamed(left, "GrassEnd").size(), 1u);
  EXPECT_EQ(childrenNamed(middle, "Side").size(), 2u);
  EXPECT_EQ(childrenNamed(middle, "Bottom").size(), 1u);
  EXPECT_EQ(childrenNamed(middle, "GrassEnd").size(), 2u);
  EXPECT_FLOAT_EQ(childrenNamed(middle, "Earth").at(0)->GetComponent<platform::Renderer>()->Size().x, 6.0f);
  // Only the art grows: what the characters stand on is the block itself.
  EXPECT_EQ(floor.GetComponent<platform::BoxCollider2D>()->Size(), (platform::Vector2{46.0f, 4.0f}));
}

}  // namespace
}  // namespace tandem
