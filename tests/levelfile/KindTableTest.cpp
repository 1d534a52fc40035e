// The guide's tables of kinds and properties are made from the list of kinds; a guide that
// says otherwise misleads a designer about what the reader takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "levelfile/KindTable.h"
#include "levelfile/LevelObjectKind.h"
#include "support/SourceTree.h"

namespace tandem {
namespace {

std::string Guide() {
  std::ifstream in(std::filesystem::path(tandem::testing::SourceAssets()).parent_path() / "docs" / "levels.md");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text between "<!-- kind-table NAME -->" and the next end marker, or nothing.
std::optional<std::string> GuideTable(const std::string& guide, const std::string& name) {
  const std::string begin = "<!-- kind-table " + name + " -->\n";
  const std::size_t start = guide.find(begin);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t end = guide.find("<!-- end kind-table -->", start);
  if (end == std::string::npos) return std::nullopt;
  return guide.substr(start + begin.size(), end - start - begin.size());
}

TEST(KindTable, GuideTablesAreTheOnesMadeFromTheListOfKinds) {
  const std::string guide = Guide();
  ASSERT_FALSE(guide.empty());
  for (const std::string name : {"kinds", "properties", "decoration-properties"}) {
    const auto table = GuideTable(guide, name);
    ASSERT_TRUE(table) << "docs/levels.md has no table " << name;
    EXPECT_EQ(*table, KindTable::Named(name))
        << "docs/levels.md's table " << name << " is out of date; paste in what tandem --print-kind-tables prints";
  }
}

TEST(KindTable, EveryKindHasARowAndDefaultsComeFromTheSettings) {
  const std::string kinds = KindTable::Kinds();
  for (const LevelObjectKind kind : AllKindValues())
    EXPECT_NE(kinds.find("| `" + std::string(KindName(kind)) + "` |"), std::string::npos) << KindName(kind);
  const std::string properties = KindTable::Properties();
  // Derived from the settings' initial values and rules, not written in the table.
  EXPECT_NE(properties.find("| `AngryPig` | `duration` | float | 0.02 |"), std::string::npos);
  EXPECT_NE(properties.find("| `Key` | `canFall` | bool | off |"), std::string::npos);
  EXPECT_NE(properties.find("| `Fire` | `delayOn` | float | required |"), std::string::npos);
  EXPECT_NE(properties.find("| `HoleIn` | `holeOut` | object | required |"), std::string::npos);
  EXPECT_EQ(properties.find("`Decoration`"), std::string::npos) << "decorations have a table of their own";
  EXPECT_TRUE(KindTable::Named("nonsense").empty());
}

}  // namespace
}  // namespace tandem
