#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tandem {
namespace {

TEST(CommandLine, HeadlessRunWithEveryOption) {
  std::string error;
  const auto cl = CommandLine::Parse({"--headless", "--level", "3", "--script", "s.txt", "--seconds", "2.5",
                                      "--prefs", "p.db", "--seed", "7", "--trace", "t.csv"},
                                     error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Headless);
  EXPECT_EQ(cl->level, 3);
  EXPECT_EQ(cl->script, "s.txt");
  EXPECT_DOUBLE_EQ(cl->seconds, 2.5);
  EXPECT_EQ(cl->prefs, "p.db");
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_EQ(cl->trace, "t.csv");
}

// Fault pinned: a window run always took seed 1, so the special offer (one start in seven)
// opened at every start. A player's starts draw anew; a chosen seed and automation repeat.
TEST(CommandLine, OnlyAPlayersWindowRunDrawsItsOwnSeed) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::uint64_t> fixed;  // nothing: drawn anew at each start
  };
  const std::vector<Case> cases{{{}, std::nullopt},
                                {{"--level", "3"}, std::nullopt},
                                {{"--seed", "7"}, 7u},
                                {{"--seed", "1"}, 1u},
                                {{"--script", "s.txt"}, 1u},
                                {{"--screenshot", "s.png", "--at", "2"}, 1u}};
  for (const Case& c : cases) {
    std::string error;
    const auto cl = CommandLine::Parse(c.args, error);
    ASSERT_TRUE(cl) << error;
    const std::uint64_t first = cl->WindowSeed();
    const std::uint64_t second = cl->WindowSeed();
    if (c.fixed) {
      EXPECT_EQ(first, *c.fixed) << c.args.size();
      EXPECT_EQ(second, *c.fixed);
    } else {
      EXPECT_NE(first, second) << "two starts drew the same seed";
    }
  }
}

TEST(CommandLine, LayoutReportGoesWithAScreenshot) {
  std::string error;
  const auto cl = CommandLine::Parse({"--screenshot", "s.png", "--at", "2", "--report-layout", "l.json"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->reportLayout, "l.json");
  EXPECT_EQ(cl->screenshot, "s.png");
}

TEST(CommandLine, CheckLevelsTakesTheFilesThatFollow) {
  std::string error;
  const auto cl = CommandLine::Parse({"--check-levels", "a.tmj", "b.tmj"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::CheckLevels);
  EXPECT_EQ(cl->files, (std::vector<std::string>{"a.tmj", "b.tmj"}));
}

TEST(CommandLine, VerifySolutionsWithJitterAndRuns) {
  std::string error;
  const auto cl = CommandLine::Parse({"--verify-solutions", "--jitter", "0.05", "--runs", "8"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::VerifySolutions);
  EXPECT_DOUBLE_EQ(cl->jitter, 0.05);
  EXPECT_EQ(cl->runs, 8);
}

TEST(CommandLine, AWindowRunMeasuresItsFramesAndChoosesItsCache) {
  std::string error;
  const auto cl = CommandLine::Parse({"--level", "10", "--frame-stats", "f.csv", "--cache", "/tmp/c"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Play);
  EXPECT_EQ(cl->frameStats, "f.csv");
  EXPECT_EQ(cl->cacheDir, "/tmp/c");
  EXPECT_FALSE(cl->noCache);
  const auto none = CommandLine::Parse({"--no-cache"}, error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->noCache);
  EXPECT_EQ(none->cacheDir, std::nullopt);
}

struct BadArgs {
  std::vector<std::string> args;
  const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrors, AreExplained) {
  std::string error;
  EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadArgs{{"--headless"}, "--headless needs --level N or a whole-game --script FILE"},
                      BadArgs{{"--level", "0"}, "--level needs a level number of 1 or more, not '0'"},
                      BadArgs{{"--level"}, "--level needs a level number"},
                      BadArgs{{"--seconds", "soon"}, "--seconds needs a number of seconds, not 'soon'"},
                      BadArgs{{"--size", "12x"}, "--size needs WIDTHxHEIGHT in pixels (at least 160x120), not '12x'"},
                      BadArgs{{"--bogus"}, "unknown option '--bogus'"},
                      BadArgs{{"--trace", "t.csv"}, "--trace works with --headless only"},
                      BadArgs{{"--report-layout", "l.json"},
                              "--report-layout describes a screenshot; give --screenshot FILE too"},
                      BadArgs{{"--verify-solutions", "--jitter", "-1"},
                              "--jitter needs a number of seconds from 0 to 10, not '-1'"},
                      BadArgs{{"--verify-solutions", "--runs", "0"},
                              "--runs needs a number of runs from 1 to 10000, not '0'"},
                      BadArgs{{"--headless", "--level", "1", "--runs", "3"},
                              "--jitter and --runs work with --verify-solutions only"},
                      BadArgs{{"--headless", "--check-levels"},
                              "--headless, --check-levels and --verify-solutions cannot be combined"},
                      BadArgs{{"--trace-map", "3"}, "--trace-map needs --out FILE.tmj"},
                      BadArgs{{"--timeline", "3", "--out", "t.txt"},
                              "--timeline writes a chart or a table: --out must end in .png or .csv, not 't.txt'"},
                      BadArgs{{"--timeline", "3", "--headless", "--out", "t.csv"},
                              "--timeline is a mode of its own; leave out --headless"},
                      BadArgs{{"--out", "t.csv"}, "--out works with --trace-map or --timeline only"},
                      BadArgs{{"--frame-stats"}, "--frame-stats needs a path"},
                      BadArgs{{"--headless", "--level", "1", "--frame-stats", "f.csv"},
                              "--frame-stats works with a window only; leave out --headless"},
                      BadArgs{{"--verify-solutions", "--cache", "c"},
                              "--cache works with a window only; leave out --verify-solutions"},
                      BadArgs{{"--cache", "c", "--no-cache"}, "--cache and --no-cache cannot be combined"}));

}  // namespace
}  // namespace tandem
