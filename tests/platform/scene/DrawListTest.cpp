/*
 * Checks the list of things to draw that DrawList::Build makes from a Runtime. The tests create
 * sprites, material surfaces and particle effects, change them, build a list and compare its
 * picture names in drawing order. Each build reads the state of that moment, so a change shows up
 * in the next list and not in one already built. Items go by sorting order first and by creation
 * within the same order.
 */
#include "platform/scene/DrawList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"

namespace tandem::platform {
namespace {

constexpr Seconds kFrame{1.0 / 60};

// Reduces a list to its picture names in drawing order, so a test can state the expected order as
// plain words.
std::vector<std::string> Pictures(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawList::Item& item : list.Items()) names.push_back(item.picture.name);
  return names;
}

class DrawListTest : public ::testing::Test {
 protected:
  // The picture name doubles as the object's name. Without a parent the object is a root, and the
  // order of the calls is the creation order that breaks ties.
  SpriteRenderer& AddSprite(const std::string& picture, int order, GameObject* parent = nullptr) {
    SpriteRenderer& sprite = runtime.CreateGameObject(picture, parent).AddComponent<SpriteRenderer>();
    sprite.SetSprite({picture});
    sprite.SetSortingOrder(order);
    return sprite;
  }

  Runtime runtime;
};

// The surface keeps its default order 0 and was made after "d", so "sky" follows "d". Surfaces and
// sprites thus share one sequence: -1 gives b, e; 0 gives d, sky; 2 gives a, c.
TEST_F(DrawListTest, SortsByOrderThenCreation) {
  AddSprite("a", 2);
  AddSprite("b", -1);
  AddSprite("c", 2);
  AddSprite("d", 0);
  Renderer& background = runtime.CreateGameObject("bg").AddComponent<Renderer>();
  background.SetMaterials({Material{Sprite{"sky"}}});
  AddSprite("e", -1);
  runtime.Frame(kFrame);

  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("b", "e", "d", "sky", "a", "c"));
}

TEST_F(DrawListTest, LongListsKeepCreationOrderWithinAnOrder) {
  // Enough items that an unstable sort would reorder equal keys.
  std::vector<std::string> expected;
  // Every third sprite gets order 1, so the two orders are interleaved at creation: 1, 2, 4, 5 and
  // so on must come out first, then 0, 3, 6.
  for (int i = 0; i < 60; ++i) AddSprite(std::to_string(i), i % 3 == 0 ? 1 : 0);
  for (int order : {0, 1})
    for (int i = 0; i < 60; ++i)
      if ((i % 3 == 0 ? 1 : 0) == order) expected.push_back(std::to_string(i));
  EXPECT_EQ(Pictures(DrawList::Build(runtime)), expected);
}

// Both sprites start at order 0, where creation decides. Raising the older one to 1 must swap them
// without a frame in between.
TEST_F(DrawListTest, ChangedOrderTakesEffectAtTheNextBuild) {
  SpriteRenderer& a = AddSprite("a", 0);
  AddSprite("b", 0);
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("a", "b"));
  a.SetSortingOrder(1);
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("b", "a"));
}

// Covers an inactive parent, a disabled sprite, a disabled surface and an empty picture name. The
// sprite "shown" proves that the list is not simply empty.
TEST_F(DrawListTest, HidesWhatIsNotVisible) {
  GameObject& parent = runtime.CreateGameObject("parent");
  SpriteRenderer& child = AddSprite("child", 0, &parent);
  SpriteRenderer& disabled = AddSprite("disabled", 0);
  AddSprite("", 0);  // no picture: nothing to draw
  Renderer& surface = runtime.CreateGameObject("surface").AddComponent<Renderer>();
  surface.SetMaterials({Material{Sprite{"sky"}}});
  AddSprite("shown", 0);

  parent.SetActive(false);
  disabled.SetEnabled(false);
  surface.SetEnabled(false);
  runtime.Frame(kFrame);
  EXPECT_FALSE(child.Visible());
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("shown"));

  // Only the parent and the surface come back, and no frame runs before the next build, so
  // visibility must be worked out at once. The three names appear in creation order, as they share
  // order 0.
  parent.SetActive(true);
  surface.SetEnabled(true);
  EXPECT_TRUE(child.Visible());
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("child", "sky", "shown"));
}

TEST_F(DrawListTest, DestroyedRendererIsGoneAfterTheFrame) {
  SpriteRenderer& doomed = AddSprite("doomed", 0);
  AddSprite("kept", 0);
  runtime.Destroy(doomed.gameObject());
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("kept"))
      << "marked objects must not be drawn even before they are removed";
  // The object is removed at the end of this frame; the second build checks that no entry for it
  // is left behind.
  runtime.Frame(kFrame);
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("kept"));
}

TEST_F(DrawListTest, CarriesTheWorldPoseAndLook) {
  GameObject& parent = runtime.CreateGameObject("parent");
  parent.transform().SetPosition({2, 1, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  SpriteRenderer& sprite = AddSprite("hero", 3, &parent);
  sprite.transform().SetLocalPosition({1, 0, 0});
  sprite.transform().SetLocalScale({-1, 1, 1});
  sprite.SetFlipX(true);
  sprite.SetColor({0.5f, 0.25f, 1, 0.75f});
  sprite.SetSize({1.5f, 2});

  const DrawList list = DrawList::Build(runtime);
  ASSERT_EQ(list.Size(), 1u);
  const DrawList::Item& item = list[0];
  EXPECT_EQ(item.kind, DrawList::Kind::Sprite);
  EXPECT_EQ(item.source, &sprite);
  // Local (1, 0) scaled by 2 and turned a quarter lands 2 units above the parent.
  EXPECT_NEAR(item.position.x, 2.0f, 1e-5f);
  // The position gets a tolerance because the quarter turn goes through sine and cosine, which are
  // not exact in floats.
  EXPECT_NEAR(item.position.y, 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(item.rotationZ, 90.0f);
  // Parent scale 2 times local scale -1. The mirroring by scale and the flip flag travel
  // separately; folding one into the other would make them cancel out unnoticed.
  EXPECT_FLOAT_EQ(item.scale.x, -2.0f);
  EXPECT_FLOAT_EQ(item.scale.y, 2.0f);
  EXPECT_TRUE(item.flipX);
  EXPECT_EQ(item.color, (Color{0.5f, 0.25f, 1, 0.75f}));
  EXPECT_EQ(item.size, (Vector2{1.5f, 2}));
  EXPECT_EQ(item.sortingOrder, 3);
}

// One surface yields one item per material, all at the surface's order -5 and with its size, while
// texture offset and scale come from each material.
TEST_F(DrawListTest, SurfaceDrawsEachMaterialInListOrder) {
  Renderer& surface = runtime.CreateGameObject("bg").AddComponent<Renderer>();
  surface.SetSize({46, 26});
  surface.SetSortingOrder(-5);
  Material sky{Sprite{"sky"}};
  sky.textureScale = {2, 3};
  surface.SetMaterials({sky, Material{Sprite{"clouds"}}});
  // This must follow SetMaterials, which replaces the whole list; material() then edits the first
  // entry.
  surface.material().mainTextureOffset = {0, -0.25f};
  AddSprite("hero", 0);

  const DrawList list = DrawList::Build(runtime);
  EXPECT_THAT(Pictures(list), ::testing::ElementsAre("sky", "clouds", "hero"));
  EXPECT_EQ(list[0].kind, DrawList::Kind::Surface);
  EXPECT_EQ(list[0].textureOffset, (Vector2{0, -0.25f}));
  EXPECT_EQ(list[0].textureScale, (Vector2{2, 3}));
  EXPECT_EQ(list[0].size, (Vector2{46, 26}));
  EXPECT_EQ(list[1].textureOffset, (Vector2{0, 0})) << "only the first material was scrolled";
}

// The sprites are made front first, so creation order cannot explain the result: only the orders
// 6, 7 and 8 put the hearts between them. Before Play the effect adds nothing.
TEST_F(DrawListTest, LiveParticlesAreDrawnAtTheirOrderAndFade) {
  GameObject& object = runtime.CreateGameObject("hearts");
  ParticleEffect& effect = object.AddComponent<ParticleEffect>();
  effect.sprite = {"heart"};
  effect.count = 3;
  effect.lifetime = Seconds{1.0};
  effect.sortingOrder = 7;
  AddSprite("front", 8);
  AddSprite("back", 6);
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("back", "front"));

  effect.Play();
  // Half of the one second lifetime passes, so the burst is still alive and its alpha has faded
  // from 1 to 0.5.
  runtime.RunFor(Seconds{0.5}, kFrame);
  const DrawList list = DrawList::Build(runtime);
  EXPECT_THAT(Pictures(list), ::testing::ElementsAre("back", "heart", "heart", "heart", "front"));
  EXPECT_EQ(list[1].kind, DrawList::Kind::Particle);
  EXPECT_NEAR(list[1].color.a, 0.5f, 1e-3f);

  // The burst has half its life left, so it is the inactive object that takes the hearts off the
  // list.
  object.SetActive(false);
  EXPECT_THAT(Pictures(DrawList::Build(runtime)), ::testing::ElementsAre("back", "front"));
}

}  // namespace
}  // namespace tandem::platform
