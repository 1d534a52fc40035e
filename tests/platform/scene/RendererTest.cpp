/*
 * Checks how a renderer owns its list of materials. SetMaterials replaces the list with copies,
 * Materials shows it as it is, and material() gives write access to the first entry, creating one
 * if there is none.
 */
#include "platform/scene/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

Material Textured(const char* texture, Vector2 offset = {}) {
  Material m;
  m.texture = {texture};
  m.mainTextureOffset = offset;
  return m;
}

class RendererTest : public ::testing::Test {
 protected:
  Runtime runtime;
  // Must stay below runtime: members are initialised in declaration order, and this one is created
  // from it.
  Renderer& renderer = runtime.CreateGameObject("bg").AddComponent<Renderer>();
};

TEST_F(RendererTest, StartsWithOneDefaultMaterial) {
  ASSERT_EQ(renderer.Materials().size(), 1u);
  EXPECT_EQ(renderer.Materials()[0], Material{});
  EXPECT_EQ(renderer.material().textureScale, (Vector2{1, 1}));
}

// The new list is shorter and brings its own offset, so neither old entries nor the scrolled (0,
// 3) may survive.
TEST_F(RendererTest, SetMaterialsReplacesTheWholeList) {
  renderer.SetMaterials({Textured("a"), Textured("b"), Textured("c")});
  renderer.material().mainTextureOffset = {0, 3};
  renderer.SetMaterials({Textured("group1", {0.5f, 0})});

  ASSERT_EQ(renderer.Materials().size(), 1u);
  EXPECT_EQ(renderer.Materials()[0], Textured("group1", {0.5f, 0}))
      << "the offset scrolled on the old list must not carry over";
}

TEST_F(RendererTest, OwnMaterialIsACopyOfTheSource) {
  const std::vector<Material> group = {Textured("sky"), Textured("stars")};
  renderer.SetMaterials(group);
  // Scrolls only the renderer's first copy; the source group and the second entry must stay at
  // zero.
  renderer.material().mainTextureOffset = {0, -1};

  EXPECT_EQ(group[0].mainTextureOffset, (Vector2{0, 0})) << "scrolling must not edit the shared source list";
  EXPECT_EQ(renderer.Materials()[0].mainTextureOffset, (Vector2{0, -1}));
  EXPECT_EQ(renderer.Materials()[1].mainTextureOffset, (Vector2{0, 0}));
}

TEST_F(RendererTest, EmptyListGetsADefaultMaterialOnAccess) {
  renderer.SetMaterials({});
  // Reading the list must not fill it. Only the material() call below adds the default entry, and
  // its returned reference must point into the list for the edit to stick.
  EXPECT_TRUE(renderer.Materials().empty());
  renderer.material().mainTextureOffset = {1, 1};
  ASSERT_EQ(renderer.Materials().size(), 1u);
  EXPECT_EQ(renderer.Materials()[0].mainTextureOffset, (Vector2{1, 1}));
}

}  // namespace
}  // namespace tandem::platform
