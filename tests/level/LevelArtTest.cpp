/*
 * Builds small sketched levels with decorations, keys and portals, and checks what their pictures
 * look like in the running game. Each test sketches a level, starts the game, builds it and lets
 * frames run before it looks objects up by the name set in the sketch. The checks keep the picture
 * apart from the object that owns it: a picture may bob or be moved to an edge, while the object
 * with the trigger keeps its own place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/Manager.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "presentation/AmbientMover.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using test::GameFixture;
using test::LevelSketch;

class LevelArt : public GameFixture {
 protected:
  // The name must be one that the sketch gave to an object, because the result is dereferenced
  // whatever the expectation reports.
  platform::GameObject& Object(const std::string& name) {
    platform::GameObject* found = runtime_.Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Collects from the children too, in the order the engine walks them; the key test relies on
  // that order to tell the halo from the key.
  static std::vector<platform::SpriteRenderer*> Pictures(const platform::GameObject& o) {
    std::vector<platform::SpriteRenderer*> out;
    o.GetComponentsInChildren(out);
    return out;
  }
};

TEST_F(LevelArt, DecorationsHaveNoBodyAndAreDrawnAtTheirDepth) {
  LevelSketch sketch;
  sketch.Ground({0.0f, -10.0f}, {40.0f, 2.0f}).Spawns({-5.0f, -8.0f}, {5.0f, -8.0f}, {0.0f, -7.0f});
  sketch.Add(LevelObjectKind::Decoration, {-8.0f, -7.0f}, {3.0f, 4.0f}, DecorationSettings{"tree", DecorationDepth::Back,
                                                                                          true, AmbientMotion::Sway})
      .name = "tree";
  sketch.Add(LevelObjectKind::Decoration, {8.0f, -8.5f}, {1.5f, 1.0f},
             DecorationSettings{"grass-tuft", DecorationDepth::Front, false, AmbientMotion::None})
      .name = "tuft";
  // Default settings name no picture, so this object covers the case that must build without
  // drawing anything.
  sketch.Add(LevelObjectKind::Decoration, {0.0f, 5.0f}, {1.0f, 1.0f}, DecorationSettings{}).name = "note";
  Start({sketch.Build()});
  Build();
  Frames(30);

  platform::GameObject& tree = Object("tree");
  std::vector<platform::Collider2D*> colliders;
  tree.GetComponentsInChildren(colliders);
  EXPECT_TRUE(colliders.empty());
  // An assertion, because the lines after it index the first picture.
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
  const auto at = key.transform().Position();
  // Time for the bob to carry the picture off its starting height, which the test compares with
  // the height noted before these frames.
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
  sketch.Add(LevelObjectKind::Portal, {-23.0f, -7.0f}, {1.0f, 4.0f}, PortalSettings{true}).name = "left gate";
  sketch.Add(LevelObjectKind::Portal, {23.0f, -7.0f}, {1.0f, 4.0f}, PortalSettings{false}).name = "right gate";
  Start({sketch.Build()});
  Build();
  Frames(2);
  const float edge = Manager::instance->width;
  // With a width still at zero, the last check, that the gate lies beyond the edge, would prove
  // nothing.
  ASSERT_GT(edge, 1.0f);
  EXPECT_NEAR(Pictures(Object("left gate"))[0]->transform().Position().x, -edge, 1e-3f);
  EXPECT_NEAR(Pictures(Object("right gate"))[0]->transform().Position().x, edge, 1e-3f);
  // The sketch puts the gate at x = -23, and the edge is 13 * 16 / 9, about 23.11. The object
  // itself must therefore end up further out than it was drawn, while its picture sits exactly on
  // the edge.
  EXPECT_GT(std::abs(Object("left gate").transform().Position().x), edge) << "the trigger stays beyond the edge";
}

}  // namespace
}  // namespace tandem
