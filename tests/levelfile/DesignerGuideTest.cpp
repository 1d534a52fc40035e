// The designer's guide is the reference for map makers: a kind or a decoration picture it
// does not list is one a designer cannot find.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "levelfile/DecorationArt.h"
#include "levelfile/LevelObjectKind.h"
#include "levelfile/TerrainTheme.h"
#include "support/SourceTree.h"

namespace tandem {
namespace {

std::string Guide() {
  std::ifstream in(std::filesystem::path(tandem::testing::SourceAssets()).parent_path() / "docs" / "levels.md");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesignerGuide, ListsEveryKindAndEveryDecorationPictureInItsTables) {
  const std::string guide = Guide();
  ASSERT_FALSE(guide.empty());
  for (int k = 0; k <= static_cast<int>(LevelObjectKind::Decoration); ++k) {
    const std::string row = "| `" + std::string(KindName(static_cast<LevelObjectKind>(k))) + "` |";
    EXPECT_NE(guide.find(row), std::string::npos) << row;
  }
  for (const DecorationArt& art : DecorationArts()) {
    const std::string row = "| `" + std::string(art.name) + "` |";
    EXPECT_NE(guide.find(row), std::string::npos) << row;
  }
}

// A missing file shows as a checkerboard placeholder only in a window, never in a headless check.
TEST(DesignerGuide, EveryPictureAMapCanAskForHasItsFile) {
  const std::filesystem::path art = std::filesystem::path(tandem::testing::SourceAssets()) / "art";
  for (const DecorationArt& a : DecorationArts())
    EXPECT_TRUE(std::filesystem::exists(art / (std::string(a.name) + ".svg"))) << a.name;
  for (int t = 0; t < kTerrainThemeCount; ++t) {
    for (const char* part : {"top", "edge", "fill"}) {
      const std::string name =
          "terrain-" + std::string(TerrainName(static_cast<TerrainTheme>(t))) + "-" + part + ".svg";
      EXPECT_TRUE(std::filesystem::exists(art / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(art / ("background-" + std::to_string(t) + ".svg"))) << t;
  }
}

}  // namespace
}  // namespace tandem
