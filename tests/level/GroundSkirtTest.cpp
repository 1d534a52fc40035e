#include <gtest/gtest.h>

#include <filesystem>

#include "level/LevelTemplateBuilder.h"
#include "level/TiledLevelReader.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

/// The world box a renderer covers: {left, right, bottom, top}.
std::array<float, 4> Box(const platform::Renderer& r) {
  const platform::Vector3 c = r.transform().Position();
  return {c.x - r.Size().x / 2, c.x + r.Size().x / 2, c.y - r.Size().y / 2, c.y + r.Size().y / 2};
}

const platform::Renderer* Art(const platform::GameObject& block, const char* part) {
  for (std::size_t i = 0; i < block.ChildCount(); ++i)
    if (block.Child(i).Name() == part) return block.Child(i).GetComponent<platform::Renderer>();
  return nullptr;
}

// Fault pinned: on a screen wider or taller than the map, the ground ended at the map's
// edge in a cut-off slab with sky beside and beneath it.
TEST(GroundSkirt, GroundAtTheMapsEdgesIsDrawnOnPastThemButKeepsItsBody) {
  LevelDescription level = test::LevelSketch()
                               .Ground({-13.0f, -10.0f}, {20.0f, 6.0f})  // left and bottom edges
                               .Ground({5.0f, 0.0f}, {4.0f, 1.0f})       // floating: no skirt
                               .Build();
  level.mapSize = {46.0f, 26.0f};
  platform::Runtime runtime;
  platform::GameObject& root = LevelTemplateBuilder::MakeTemplate("skirt", level).Instantiate(runtime);
  const platform::GameObject& edge = root.Child(0);
  const platform::GameObject& floating = root.Child(1);

  const auto grass = Box(*Art(edge, "Grass"));
  const auto earth = Box(*Art(edge, "Earth"));
  EXPECT_LT(grass[0], -23.0f - 30.0f) << "on past the left edge";
  EXPECT_NEAR(grass[1], -3.0f, 1e-4f) << "the inner side stays";
  EXPECT_NEAR(grass[3], -7.0f, 1e-4f) << "the top stays";
  EXPECT_LT(earth[2], -13.0f - 30.0f) << "on past the bottom edge";
  EXPECT_EQ(edge.GetComponent<platform::BoxCollider2D>()->Size().x, 20.0f) << "the body is not widened";

  const auto plain = Box(*Art(floating, "Grass"));
  EXPECT_NEAR(plain[0], 3.0f, 1e-4f);
  EXPECT_NEAR(plain[1], 7.0f, 1e-4f);
}

TEST(GroundSkirt, TheReaderKnowsTheMapSize) {
  const auto read = TiledLevelReader::ReadFile(std::filesystem::path(TANDEM_SOURCE_ASSETS) / "levels/level-01.tmj");
  ASSERT_TRUE(read.level);
  EXPECT_EQ(read.level->mapSize.x, 46.0f);
  EXPECT_EQ(read.level->mapSize.y, 26.0f);
}

}  // namespace
}  // namespace tandem
