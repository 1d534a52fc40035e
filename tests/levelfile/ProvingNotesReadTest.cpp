/*
 * Reads the standard test map with different map properties and checks which proving notes reach
 * the level and which make the reader refuse the map. The map is turned into text and handed to
 * the reader, so the notes pass through the JSON parsing as they would from a file. Good notes
 * must give a level with the blanks trimmed off; bad ones must give no level and a problem line of
 * fixed wording.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelfile/TestMaps.h"
#include "levelfile/TiledLevelReader.h"

namespace tandem {
namespace {

using nlohmann::json;
using test::MapWith;
using test::Property;

// Sets the map's whole property list, so the notes under test are the only map properties the
// reader sees. MapWith supplies the floor and the spawn points, without which the map would be
// refused for other reasons.
LevelReadResult ReadWith(const json& properties) {
  json map = MapWith();
  map["properties"] = properties;
  return TiledLevelReader::ReadText(map.dump(), "map.tmj");
}

// The problems as printed lines, both for comparing and for showing why a map was refused.
std::vector<std::string> Lines(const LevelReadResult& result) {
  std::vector<std::string> lines;
  for (const auto& problem : result.problems) lines.push_back(problem.ToString());
  return lines;
}

TEST(ProvingNotesRead, AllowedShortcutsComeWithTheirReason) {
  const auto read = ReadWith(json::array({Property("shortcutsAllowed", "string", " hold, jumps"),
                                          Property("shortcutsReason", "string", "the level teaches jumping"),
                                          Property("unsolved", "string", "a draft")}));
  ASSERT_TRUE(read.level) << ::testing::PrintToString(Lines(read));
  // The blanks before hold and after the comma are dropped, and the families keep their written
  // order.
  EXPECT_EQ(read.level->shortcutsAllowed, (std::vector<std::string>{"hold", "jumps"}));
  EXPECT_EQ(read.level->shortcutsReason, "the level teaches jumping");
  EXPECT_EQ(read.level->unsolved, "a draft");
}

TEST(ProvingNotesRead, BlankValuesAsTheTiledProjectLeavesThemMeanNone) {
  // A filled shortcutsAllowed needs a reason, but an empty one does not, so the blank reason
  // beside it is no problem here.
  const auto read = ReadWith(json::array({Property("shortcutsAllowed", "string", ""),
                                          Property("shortcutsReason", "string", ""),
                                          Property("unsolved", "string", "  ")}));
  ASSERT_TRUE(read.level) << ::testing::PrintToString(Lines(read));
  EXPECT_TRUE(read.level->shortcutsAllowed.empty());
  EXPECT_EQ(read.level->unsolved, "");
}

// The map tidiness check reads which objects may lie off the half units; the game must take
// the map with them rather than refuse it as misspelt.
TEST(ProvingNotesRead, TheOffGridExcuseIsTakenAsText) {
  const auto read = ReadWith(json::array({Property("offGrid", "string", "7, 12"),
                                          Property("offGridReason", "string", "the spikes are 0.3 units deep")}));
  EXPECT_TRUE(read.level) << ::testing::PrintToString(Lines(read));
}

// Map properties the reader must refuse, with one full line it must print about them.
struct BadNotes {
  json properties;
  const char* problem;
};

class ProvingNotesProblems : public ::testing::TestWithParam<BadNotes> {};

// An exemption the searcher would misread (a misspelt family) or that nobody explained
// would excuse a level silently.
TEST_P(ProvingNotesProblems, AreReportedAndTheMapIsRefused) {
  const auto read = ReadWith(GetParam().properties);
  EXPECT_FALSE(read.level);
  // Contains lets other lines stand beside the expected one, so this fixes neither the number nor
  // the order of the problems.
  EXPECT_THAT(Lines(read), ::testing::Contains(std::string(GetParam().problem)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProvingNotesProblems,
    ::testing::Values(
        BadNotes{json::array({Property("shortcutsAllowed", "string", "hold,run"),
                              Property("shortcutsReason", "string", "teaches running")}),
                 "error map.tmj: property shortcutsAllowed: \"run\" is not a shortcut family; it is hold, jumps, "
                 "separated by commas"},
        BadNotes{json::array({Property("shortcutsAllowed", "string", "hold")}),
                 "error map.tmj: property shortcutsReason missing; say why the simple way of shortcutsAllowed is the "
                 "level's lesson"},
        BadNotes{json::array({Property("shortcutsAllowed", "bool", true),
                              Property("shortcutsReason", "string", "teaches running")}),
                 "error map.tmj: property shortcutsAllowed must be a string, not a bool"},
        BadNotes{json::array({Property("offGrid", "int", 7), Property("offGridReason", "string", "thin spikes")}),
                 "error map.tmj: property offGrid must be a string, not an int"}));

}  // namespace
}  // namespace tandem
