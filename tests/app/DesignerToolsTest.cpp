/*
 * Runs the designer command-line tools inside the test process and checks what they leave behind:
 * a level map with a solution layer added, a timeline as CSV or PNG, or printed text. Each test
 * hands its arguments to one helper that parses and runs them, then opens the output file and
 * looks into it. Files go to the system's temporary folder under names that carry the process id.
 * They are deleted once read, mostly before the checks on their content, so that a failed check
 * there leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameCommands.h"
#include "levelfile/KindTable.h"
#include "support/SourceTree.h"

namespace tandem {
namespace {

// Both streams end up in `said`, output first and errors after, so a test can look for a text
// without knowing which stream carried it. When the arguments don't parse, the failure is recorded
// here, `said` keeps its old value and -1 comes back, which differs from the statuses the tests
// expect.
int RunTool(std::vector<std::string> args, std::string& said) {
  std::string error;
  const auto cl = CommandLine::Parse(args, error);
  EXPECT_TRUE(cl) << error;
  if (!cl) return -1;
  std::ostringstream out, err;
  const int status = GameCommands::Run(*cl, out, err);
  said = out.str() + err.str();
  return status;
}

// The process id keeps test processes running at the same time apart: in process 4321, "walk.txt"
// becomes tandem-tools-4321-walk.txt. Within one process the name alone separates files, so each
// use needs its own.
std::filesystem::path Temp(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tandem-tools-" + std::to_string(::getpid()) + "-" + name);
}

TEST(TraceMap, TheShippedSolutionOfLevel9IsDrawnIntoACopyOfItsMap) {
  const auto file = Temp("level-09.tmj");
  std::string said;
  ASSERT_EQ(RunTool({"--trace-map", "9", "--out", file.string()}, said), 0) << said;
  EXPECT_NE(said.find("result: won level 9"), std::string::npos) << said;

  std::ifstream in(file);
  const auto map = nlohmann::json::parse(in);
  std::filesystem::remove(file);
  // The tool adds its drawing as the last layer, hence `back()`.
  const auto& layer = map.at("layers").back();
  ASSERT_EQ(layer.at("name"), "solution");
  int paths = 0, inputs = 0, wins = 0;
  for (const auto& o : layer.at("objects")) {
    // `contains` has to come first, because `at` throws on an object without a polyline. The
    // condition adds 0 or 1, and asking for more than 20 points keeps a short stub from counting
    // as a path.
    paths += o.contains("polyline") && o.at("polyline").size() > 20;
    inputs += o.at("type") == "Input";
    wins += o.at("type") == "Win";
  }
  EXPECT_EQ(paths, 2);
  EXPECT_EQ(inputs, 6);  // every line of assets/solutions/level-09.txt
  EXPECT_EQ(wins, 1);
  // The rest of the map is untouched: its own layers come first, as they were.
  EXPECT_EQ(map.at("layers").at(0).at("name"), "Objects");
}

TEST(TraceMap, ADeathIsMarkedWhereTheCharacterWasLastSeen) {
  // Level 8 run straight through: the ice gives way under the one behind, onto the pit's spikes.
  const auto script = Temp("walk.txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the tool reads it.
  std::ofstream(script) << "0.10 right press\n";
  const auto file = Temp("death.tmj");
  std::string said;
  ASSERT_EQ(RunTool({"--trace-map", "8", "--script", script.string(), "--seconds", "10", "--out", file.string()}, said),
            0)
      << said;
  std::ifstream in(file);
  const auto map = nlohmann::json::parse(in);
  std::filesystem::remove(file);
  std::filesystem::remove(script);
  int deaths = 0;
  for (const auto& o : map.at("layers").back().at("objects")) {
    if (o.at("type") != "Death") continue;
    ++deaths;
    // The pit spans pixels 544 to 864 below the floor's top at 608; a mark at the place of
    // removal (or the origin) would lie elsewhere.
    EXPECT_GT(o.at("x").get<double>(), 544.0);
    EXPECT_LT(o.at("x").get<double>(), 864.0);
    EXPECT_GT(o.at("y").get<double>(), 608.0);
  }
  // The position checks in the loop pass trivially when no object is a death, so the count is what
  // proves that one was drawn.
  EXPECT_GE(deaths, 1) << said;
}

TEST(Timeline, TheCsvHasARowPerStepAndTheFireFollowsItsCycle) {
  const auto file = Temp("timeline.csv");
  std::string said;
  ASSERT_EQ(RunTool({"--timeline", "8", "--seconds", "3", "--out", file.string()}, said), 0) << said;
  std::ifstream in(file);
  std::string header, line;
  std::getline(in, header);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix
  // and leaves the later columns open.
  EXPECT_EQ(header.rfind("time,fire before the ice bridge on,ice bridge 1 falls,", 0), 0u) << header;
  int rows = 0, fireChanges = 0;
  // '?' stands for "no row read yet", so the first row is not counted as a change.
  char last = '?';
  while (std::getline(in, line)) {
    ++rows;
    // The fire is the second column, and its first character is enough to tell its states apart.
    const char fire = line.at(line.find(',') + 1);
    if (last != '?' && fire != last) ++fireChanges;
    last = fire;
  }
  std::filesystem::remove(file);
  // Three seconds in steps of 0.02 s make about 150 rows, so 140 leaves a little room.
  EXPECT_GE(rows, 140);  // 0.02 s steps until the win or 3 s
  EXPECT_GE(fireChanges, 2) << "the fire switches on and off again";
}

TEST(Timeline, APictureIsAPng) {
  const auto file = Temp("timeline.png");
  std::string said;
  ASSERT_EQ(RunTool({"--timeline", "9", "--seconds", "2", "--out", file.string()}, said), 0) << said;
  std::ifstream in(file, std::ios::binary);
  // Starts as eight zero bytes, so a file shorter than the signature fails the comparison instead
  // of matching by chance.
  std::string head(8, '\0');
  in.read(head.data(), 8);
  std::filesystem::remove(file);
  EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
}

// Fault pinned: the trace map took the N-th file of the folder, so in a folder holding only
// levels 1 and 5, --trace-map 5 failed to find a second file instead of copying level-05.tmj.
TEST(TraceMap, AFolderThatLeavesNumbersOutCopiesTheMapOfTheAskedNumber) {
  const auto dir = Temp("gapped");
  std::filesystem::create_directories(dir);
  const std::filesystem::path shipped = std::filesystem::path(tandem::testing::SourceAssets()) / "levels";
  // Overwriting lets the copy succeed even if a folder of the same name was left by an earlier
  // run.
  for (const char* n : {"01", "05"})
    std::filesystem::copy_file(shipped / ("level-" + std::string(n) + ".tmj"), dir / ("level-" + std::string(n) + ".tmj"),
                               std::filesystem::copy_options::overwrite_existing);
  const auto file = Temp("gapped-5.tmj");
  std::string said;
  ASSERT_EQ(RunTool({"--trace-map", "5", "--levels", dir.string(), "--out", file.string()}, said), 0) << said;
  std::ifstream in(file);
  const auto map = nlohmann::json::parse(in);
  std::ifstream original(shipped / "level-05.tmj");
  const auto level5 = nlohmann::json::parse(original);
  std::filesystem::remove(file);
  std::filesystem::remove_all(dir);
  // Exactly one layer more than the shipped map: the solution. The loop below then compares the
  // original layers by index, so their order counts too.
  ASSERT_EQ(map.at("layers").size(), level5.at("layers").size() + 1);
  for (std::size_t i = 0; i < level5.at("layers").size(); ++i)
    EXPECT_EQ(map.at("layers").at(i), level5.at("layers").at(i)) << "level 5's layer " << i << ", untouched";
}

TEST(DesignerTools, ALevelWithoutSolutionAsksForAScript) {
  std::string said;
  const auto dir = Temp("solutions");
  // The folder stays empty, so the tool finds no solution for level 3 in it.
  std::filesystem::create_directories(dir);
  EXPECT_EQ(RunTool({"--trace-map", "3", "--solutions", dir.string(), "--out", Temp("x.tmj").string()}, said), 2);
  // Plain `remove` deletes a folder only when it is empty, and throws if the tool wrote something
  // into it.
  std::filesystem::remove(dir);
  EXPECT_NE(said.find("give one with --script"), std::string::npos) << said;
}

TEST(DesignerTools, KindTablesArePrintedForTheGuide) {
  std::string said;
  EXPECT_EQ(RunTool({"--print-kind-tables"}, said), 0);
  // Equality over both streams together: a stray message on either one would fail here.
  EXPECT_EQ(said, KindTable::All());
  EXPECT_NE(said.find("<!-- kind-table kinds -->\n| Kind |"), std::string::npos) << said;
}

}  // namespace
}  // namespace tandem
