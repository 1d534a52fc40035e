#include "app/LevelNumbers.h"

#include <gtest/gtest.h>

#include "app/ContentLoader.h"
#include "app/GameContent.h"
#include "support/SourceTree.h"

namespace tandem {
namespace {

TEST(LevelNumbers, ComeFromTheFileName) {
  const std::vector<std::pair<const char*, std::optional<int>>> cases = {
      {"level-05.tmj", 5},   {"level-5.tmj", 5},      {"level-0040.tmj", 40}, {"level-9999.tmj", 9999},
      {"level-0.tmj", {}},   {"level-10000.tmj", {}}, {"level-.tmj", {}},     {"level-5a.tmj", {}},
      {"level--5.tmj", {}},  {"level-+5.tmj", {}},    {"level-5.tmx", {}},    {"Level-5.tmj", {}},
      {"level-5.tmj~", {}},  {"level- 5.tmj", {}},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(LevelNumbers::FromFileName(name), number) << name;
}

TEST(LevelNumbers, AreDescribedForAPerson) {
  EXPECT_EQ(LevelNumbers::Describe({}), "no levels");
  EXPECT_EQ(LevelNumbers::Describe({3}), "level 3");
  EXPECT_EQ(LevelNumbers::Describe({1, 2}), "levels 1 and 2");
  EXPECT_EQ(LevelNumbers::Describe({1, 2, 3, 4}), "levels 1 to 4");
  EXPECT_EQ(LevelNumbers::Describe({1, 5, 7, 10}), "levels 1, 5, 7 and 10");
  EXPECT_EQ(LevelNumbers::Describe({1, 2, 3, 7, 9, 10, 11}), "levels 1 to 3, 7 and 9 to 11");
}

// Fault pinned: levels were numbered by their place in the folder, so a folder of
// levels 1, 5, 7 and 10 played level-05.tmj as level 2 and had no level 5.
TEST(LevelNumbers, AFolderWithGapsKeepsEachLevelAtItsNumber) {
  GameContent content;
  std::vector<std::string> problems;
  ASSERT_TRUE(ContentLoader::LoadLevels(tandem::testing::TestData() + "/levels/gaps", content, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(LevelNumbers::Of(content), (std::vector<int>{1, 5, 7, 10}));
  EXPECT_TRUE(LevelNumbers::Has(content, 5));
  EXPECT_FALSE(LevelNumbers::Has(content, 6));
  EXPECT_FALSE(LevelNumbers::Has(content, 11));
  EXPECT_FALSE(LevelNumbers::Has(content, 0));
}

TEST(LevelNumbers, TwoFilesOfOneNumberAreAnErrorAndOtherNamesANote) {
  GameContent content;
  std::vector<std::string> problems;
  EXPECT_FALSE(ContentLoader::LoadLevels(tandem::testing::TestData() + "/levels/same-number", content, problems));
  EXPECT_EQ(LevelNumbers::Of(content), (std::vector<int>{1, 3}));
  const auto has = [&](const std::string& text) {
    for (const auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has(": level 3 is also level-")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(has("note level-two.tmj: not played")) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace tandem
