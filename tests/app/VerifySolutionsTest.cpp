/*
 * Runs the --verify-solutions command in-process on a folder of four levels (1, 5, 7 and 10) and
 * checks its exit code and text. Verify turns arguments into a parsed command line, runs it and
 * hands back what was printed. The tests cover levels lacking a solution, levels marked as
 * unsolved, and equal output however many processes do the work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameCommands.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

namespace fs = std::filesystem;

struct Verified {
  int exit;
  std::string out;
};

// The command's flag goes in front, so callers pass only its options. Both streams are joined,
// standard output first, so the text does not show how their lines were interleaved.
Verified Verify(std::vector<std::string> args) {
  args.insert(args.begin(), "--verify-solutions");
  std::string error;
  const auto cl = CommandLine::Parse(args, error);
  EXPECT_TRUE(cl) << error;
  std::ostringstream out, err;
  const int exit = GameCommands::Run(*cl, out, err);
  return {exit, out.str() + err.str()};
}

std::string Gaps() { return tandem::testing::TestData() + "/levels/gaps"; }

// A folder of levels 1, 5, 7 and 10 with the solutions of 1 and 7 only.
void SomeSolutions(const fs::path& folder) {
  // copy_file throws if the target exists, so the folder must not hold these names yet.
  for (const char* name : {"level-01.txt", "level-07.txt"})
    fs::copy_file(fs::path(tandem::testing::SourceAssets()) / "solutions" / name, folder / name);
}

// The fault: a level without a solution file was skipped without a word, so a folder of
// drafts "passed" with half its levels never played.
TEST(VerifySolutions, ALevelWithoutASolutionFails) {
  tandem::testing::TempFolder solutions;
  SomeSolutions(solutions.Path());
  const auto verified = Verify({"--levels", Gaps(), "--solutions", solutions.Path().string()});
  EXPECT_EQ(verified.exit, 1) << verified.out;
  // The path is built with fs::path so that its separators match those of the platform.
  EXPECT_NE(verified.out.find("level 5: FAILED (no solution " + (solutions.Path() / "level-05.txt").string() +
                              "; a level without one on purpose says why in its map property unsolved)\n"),
            std::string::npos)
      << verified.out;
  EXPECT_NE(verified.out.find("level 10: FAILED (no solution"), std::string::npos) << verified.out;
  // Levels 1 and 7 have solutions and pass; 5 and 10 have none and fail, which makes the exit code
  // 1.
  EXPECT_NE(verified.out.find("2 passed, 2 failed\n"), std::string::npos) << verified.out;
}

TEST(VerifySolutions, ALevelUnsolvedOnPurposeIsToldAndPasses) {
  tandem::testing::TempFolder levels, solutions;
  SomeSolutions(solutions.Path());
  for (const char* name : {"level-01.tmj", "level-05.tmj", "level-07.tmj", "level-10.tmj"}) {
    auto map = nlohmann::json::parse(tandem::testing::ReadBytes(fs::path(Gaps()) / name));
    if (std::string(name) == "level-05.tmj" || std::string(name) == "level-10.tmj") {
      // Replaces the whole properties array of the map with this single entry; the nested braces
      // make one object inside an array.
      map["properties"] = nlohmann::json::array(
          {{{"name", "unsolved"}, {"type", "string"}, {"value", "a draft, not yet playable"}}});
    }
    tandem::testing::WriteBytes(levels.Path() / name, map.dump());
  }
  const auto verified = Verify({"--levels", levels.Path().string(), "--solutions", solutions.Path().string()});
  EXPECT_EQ(verified.exit, 0) << verified.out;
  EXPECT_NE(verified.out.find("level 5: no solution, on purpose (a draft, not yet playable)\n"), std::string::npos)
      << verified.out;
  // Levels 5 and 10 count neither as passed nor as failed, so four levels give a total of two.
  EXPECT_NE(verified.out.find("2 passed, 0 failed\n"), std::string::npos) << verified.out;
}

TEST(VerifySolutions, OnManyProcessesTheOutputIsTheSameAsOnOne) {
  const std::vector<std::string> common{"--levels", Gaps(), "--solutions", tandem::testing::SourceAssets() + "/solutions",
                                        "--jitter", "0.1", "--runs", "3", "--late", "0.3"};
  auto with = [&common](const char* jobs) {
    auto args = common;
    args.insert(args.end(), {"-j", jobs});
    return Verify(args);
  };
  const auto one = with("1");
  // Four levels at three runs each make 12. Finding this line first shows that the comparison
  // below is between real results and not two early errors.
  EXPECT_NE(one.out.find(" of 12 runs won with every input moved at random by up to 0.1 s and 0.3 s late\n"),
            std::string::npos)
      << one.out;
  const auto four = with("4");
  // Equality of the whole text means that neither the order of the lines nor the random shifts may
  // depend on how the work is split.
  EXPECT_EQ(four.out, one.out);
  EXPECT_EQ(four.exit, one.exit);
}

}  // namespace
}  // namespace tandem
