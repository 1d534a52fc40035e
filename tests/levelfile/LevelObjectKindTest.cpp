/*
 * Checks that kinds and their names convert both ways, that near misses such as a trailing space
 * give no kind, and that sample kinds fall into the right ground, obstacle and body groups.
 */
#include <gtest/gtest.h>

#include "levelfile/LevelObjectKind.h"

namespace tandem {
namespace {

TEST(LevelObjectKind, EveryKindParsesFromItsOwnName) {
  // The loop runs from 0 to Decoration, so a kind added after Decoration would go untested, and a
  // gap in the values would be cast to a kind that has no name.
  for (int k = 0; k <= static_cast<int>(LevelObjectKind::Decoration); ++k) {
    const auto kind = static_cast<LevelObjectKind>(k);
    EXPECT_EQ(ParseKind(KindName(kind)), kind) << KindName(kind);
  }
}

TEST(LevelObjectKind, NamesAreCaseSensitiveAndExact) {
  EXPECT_EQ(ParseKind("ground"), std::nullopt);
  EXPECT_EQ(ParseKind("Ground "), std::nullopt);
  EXPECT_EQ(ParseKind("Hole"), std::nullopt);
  EXPECT_EQ(ParseKind(""), std::nullopt);
}

TEST(LevelObjectKind, GroundObstaclesAndBodies) {
  EXPECT_TRUE(IsGround(LevelObjectKind::Ice));
  EXPECT_TRUE(IsGround(LevelObjectKind::PlatformSpawn));
  EXPECT_FALSE(IsGround(LevelObjectKind::Barrier));
  EXPECT_TRUE(IsObstacle(LevelObjectKind::HoleIn));
  EXPECT_FALSE(IsObstacle(LevelObjectKind::HoleOut));
  EXPECT_FALSE(IsObstacle(LevelObjectKind::Ground));
  EXPECT_FALSE(HasBody(LevelObjectKind::SpawnDoor));
  EXPECT_TRUE(HasBody(LevelObjectKind::Plant));
}

}  // namespace
}  // namespace tandem
