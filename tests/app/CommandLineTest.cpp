/*
 * Feeds argument lists, without a program name, to CommandLine::Parse and checks either the fields
 * of the result or the exact message left in the error string. The accepted runs come first, one
 * test for each kind of run, then the help text is read back through the parse, and a table of
 * refused lists closes the file. Each test parses afresh, so none depends on another or on their
 * order.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tandem {
namespace {

TEST(CommandLine, HeadlessRunWithEveryOption) {
  std::string error;
  // Options and their values arrive as separate strings, just as a shell would split them.
  const auto cl = CommandLine::Parse({"--headless", "--level", "3", "--script", "s.txt", "--seconds", "2.5",
                                      "--prefs", "p.db", "--seed", "7", "--trace", "t.csv"},
                                     error);
  // ASSERT rather than EXPECT: the lines below dereference the result, which holds nothing when
  // the parse refuses. Printing the error shows the reason at once.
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
  // A level alone still counts as a player's run, while a script or a screenshot makes it
  // automation with seed 1. The explicit seed 1 has a row of its own because it must stay fixed
  // even though it equals the automation's value.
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
    // Two calls on one parsed line stand for two starts of the game with the same arguments.
    const std::uint64_t first = cl->WindowSeed();
    const std::uint64_t second = cl->WindowSeed();
    if (c.fixed) {
      EXPECT_EQ(first, *c.fixed) << c.args.size();
      EXPECT_EQ(second, *c.fixed);
    } else {
      // Only the difference between the draws can be checked, since the values themselves change
      // from run to run.
      EXPECT_NE(first, second) << "two starts drew the same seed";
    }
  }
}

TEST(CommandLine, LayoutReportGoesWithAScreenshot) {
  std::string error;
  // Both extra outputs hang on --screenshot: the table of refused lists below has each of them
  // without it.
  const auto cl = CommandLine::Parse({"--screenshot", "s.png", "--at", "2", "--report-layout", "l.json",
                                      "--screenshot-without-text", "bare.png"},
                                     error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->reportLayout, "l.json");
  EXPECT_EQ(cl->screenshot, "s.png");
  EXPECT_EQ(cl->screenshotWithoutText, "bare.png");
}

TEST(CommandLine, CheckLevelsTakesTheFilesThatFollow) {
  std::string error;
  // What follows the mode is collected as files, in the order given, without an option name before
  // each.
  const auto cl = CommandLine::Parse({"--check-levels", "a.tmj", "b.tmj"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::CheckLevels);
  EXPECT_EQ(cl->files, (std::vector<std::string>{"a.tmj", "b.tmj"}));
}

TEST(CommandLine, VerifySolutionsWithJitterAndRuns) {
  std::string error;
  // The two options are accepted here because of the mode; with --headless the same --runs is
  // refused, as the table below shows.
  const auto cl = CommandLine::Parse({"--verify-solutions", "--jitter", "0.05", "--runs", "8"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::VerifySolutions);
  EXPECT_DOUBLE_EQ(cl->jitter, 0.05);
  EXPECT_EQ(cl->runs, 8);
}

TEST(CommandLine, FindShortcutsTakesTheLevelsThatFollowAndItsOptions) {
  std::string error;
  // The level numbers end at the next option, so 9 and 15 are levels while the 3 after -j is the
  // number of jobs. The value of --families is one argument, split at its comma into two names.
  const auto cl = CommandLine::Parse({"--find-shortcuts", "9", "15", "-j", "3", "--budget", "120", "--families",
                                      "hold,jumps", "--out", "/tmp/found", "--first-win"},
                                     error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::FindShortcuts);
  EXPECT_EQ(cl->shortcutLevels, (std::vector<int>{9, 15}));
  EXPECT_EQ(cl->jobs, 3);
  EXPECT_EQ(cl->budget, 120);
  EXPECT_EQ(cl->families, (std::vector<std::string>{"hold", "jumps"}));
  EXPECT_EQ(cl->out, "/tmp/found");
  EXPECT_TRUE(cl->firstWin);
  // Naming no level is accepted and leaves the list empty, so code that reads shortcutLevels must
  // be ready for that. The long spelling --jobs is accepted too.
  const auto all = CommandLine::Parse({"--find-shortcuts", "--jobs", "2"}, error);
  ASSERT_TRUE(all) << error;
  EXPECT_TRUE(all->shortcutLevels.empty());
  // -j is shared by the two modes that take it, --verify-solutions and --find-shortcuts, whereas
  // --late belongs to --verify-solutions alone.
  const auto late = CommandLine::Parse({"--verify-solutions", "--late", "0.3", "-j", "4"}, error);
  ASSERT_TRUE(late) << error;
  EXPECT_DOUBLE_EQ(late->late, 0.3);
}

TEST(CommandLine, AWindowRunMeasuresItsFramesAndChoosesItsCache) {
  std::string error;
  // No mode is named, so this is Play, the one that opens a window; the frame statistics and the
  // cache folder are refused in other modes.
  const auto cl = CommandLine::Parse({"--level", "10", "--frame-stats", "f.csv", "--cache", "/tmp/c"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->mode, CommandLine::Mode::Play);
  EXPECT_EQ(cl->frameStats, "f.csv");
  EXPECT_EQ(cl->cacheDir, "/tmp/c");
  EXPECT_FALSE(cl->noCache);
  // Turning the cache off leaves cacheDir unset instead of giving it an empty path, so the two
  // states stay apart. This run also shows that followFocus is off unless asked for.
  const auto none = CommandLine::Parse({"--no-cache"}, error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->noCache);
  EXPECT_EQ(none->cacheDir, std::nullopt);
  EXPECT_FALSE(none->followFocus);
  const auto focus = CommandLine::Parse({"--script", "s.txt", "--follow-focus"}, error);
  ASSERT_TRUE(focus) << error;
  EXPECT_TRUE(focus->followFocus);
}

TEST(CommandLine, ReplaysAndWatchingAreAskedFor) {
  std::string error;
  // The replay takes the place of --level, which a headless run otherwise needs unless it has a
  // script. Nothing is said about recording, so recordReplays shows its default, on.
  const auto headless = CommandLine::Parse({"--headless", "--replay", "r.txt", "--prefs", "p.db"}, error);
  ASSERT_TRUE(headless) << error;
  EXPECT_EQ(headless->mode, CommandLine::Mode::Headless);
  EXPECT_EQ(headless->replay, "r.txt");
  EXPECT_TRUE(headless->recordReplays);
  // Watching stays in Play mode and goes together with a script; --no-replays is what turns the
  // recording off.
  const auto watched = CommandLine::Parse({"--level", "4", "--watch", "--script", "s.txt", "--no-replays"}, error);
  ASSERT_TRUE(watched) << error;
  EXPECT_EQ(watched->mode, CommandLine::Mode::Play);
  EXPECT_TRUE(watched->watch);
  EXPECT_FALSE(watched->recordReplays);
}

// The help and the parse read one table: every option the help names must parse (an
// option dropped from one and not the other fails here; an option missing from the help
// stops Usage() itself).
TEST(CommandLine, TheHelpNamesOnlyOptionsTheParseKnows) {
  std::istringstream help(CommandLine::Usage());
  std::vector<std::string> named;
  for (std::string line; std::getline(help, line);) {
    // Rows start two spaces in (four for an option of the one above); deeper is a row's next line.
    const std::size_t indent = line.find_first_not_of(' ');
    // A blank line gives npos here, which is larger than 4, so it is skipped before its indent is
    // used as a position.
    if (indent > 4) continue;
    // The search for two spaces starts at the indent, past the leading ones, and so finds the gap
    // before the description. In a row such as "  --runs N  text" the indent is 2 and the gap is
    // at 10, which leaves "  --runs N". Without a gap, find gives npos and the whole line is kept.
    std::istringstream leftColumn(line.substr(0, line.find("  ", indent)));
    for (std::string word; leftColumn >> word;) {
      // Two spellings in one row are parted by a comma: "-j," has to become "-j" or the parse
      // would not know it. Words without a leading dash, such as the names of values, are dropped.
      if (word.ends_with(',')) word.pop_back();
      if (word.starts_with('-')) named.push_back(word);
    }
  }
  // Checks the reading of the help itself: if the layout changed and no option were found, the
  // loop below would have nothing to test and would pass.
  EXPECT_EQ(std::count(named.begin(), named.end(), "--jitter"), 1) << CommandLine::Usage();
  for (const std::string& option : named) {
    std::string error;
    // The result is ignored on purpose, because an option given alone is often refused for another
    // reason. "--level" by itself yields "--level needs a level number", which still proves that
    // the parse knows it.
    CommandLine::Parse({option}, error);
    EXPECT_NE(error, "unknown option '" + option + "'") << "the help names " << option;
  }
}

// One refused list and the whole message it must produce, word for word, so rewording a message in
// the parse means changing it here as well.
struct BadArgs {
  std::vector<std::string> args;
  const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrors, AreExplained) {
  std::string error;
  // Parse runs inside this check and fills the error, so the comparison of the message has to come
  // after it.
  EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
  EXPECT_EQ(error, GetParam().error);
}

// Most rows are complete apart from the one thing they test: --runs is refused beside a headless
// run that has its level. Where two complaints are possible, the row fixes which one is reported:
// --headless with --check-levels also lacks a level, yet the message is about combining modes.
// Values are quoted as typed, and a list names only its bad part, 'run' out of "hold,run". The -1
// after --jitter is read as its value, not as an option, and 0 tests the lower limit of --runs and
// -j.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadArgs{{"--headless"},
                              "--headless needs --level N, a whole-game --script FILE or --replay FILE"},
                      BadArgs{{"--level", "0"}, "--level needs a level number of 1 or more, not '0'"},
                      BadArgs{{"--level"}, "--level needs a level number"},
                      BadArgs{{"--seconds", "soon"}, "--seconds needs a number of seconds, not 'soon'"},
                      BadArgs{{"--size", "12x"}, "--size needs WIDTHxHEIGHT in pixels (at least 160x120), not '12x'"},
                      BadArgs{{"--bogus"}, "unknown option '--bogus'"},
                      BadArgs{{"--trace", "t.csv"}, "--trace works with --headless only"},
                      BadArgs{{"--report-layout", "l.json"},
                              "--report-layout describes a screenshot; give --screenshot FILE too"},
                      BadArgs{{"--screenshot-without-text", "bare.png"},
                              "--screenshot-without-text is a second picture of a screenshot; give --screenshot FILE too"},
                      BadArgs{{"--verify-solutions", "--jitter", "-1"},
                              "--jitter needs a number of seconds from 0 to 10, not '-1'"},
                      BadArgs{{"--verify-solutions", "--runs", "0"},
                              "--runs needs a number of runs from 1 to 10000, not '0'"},
                      BadArgs{{"--headless", "--level", "1", "--runs", "3"},
                              "--jitter, --runs and --late work with --verify-solutions only"},
                      BadArgs{{"--headless", "--check-levels"},
                              "--headless, --check-levels, --verify-solutions and --find-shortcuts cannot be combined"},
                      BadArgs{{"--trace-map", "3"}, "--trace-map needs --out FILE.tmj"},
                      BadArgs{{"--timeline", "3", "--out", "t.txt"},
                              "--timeline writes a chart or a table: --out must end in .png or .csv, not 't.txt'"},
                      BadArgs{{"--timeline", "3", "--headless", "--out", "t.csv"},
                              "--timeline is a mode of its own; leave out --headless"},
                      BadArgs{{"--out", "t.csv"}, "--out works with --trace-map, --timeline or --find-shortcuts only"},
                      BadArgs{{"--frame-stats"}, "--frame-stats needs a path"},
                      BadArgs{{"--headless", "--level", "1", "--frame-stats", "f.csv"},
                              "--frame-stats works with a window only; leave out --headless"},
                      BadArgs{{"--verify-solutions", "--cache", "c"},
                              "--cache works with a window only; leave out --verify-solutions"},
                      BadArgs{{"--cache", "c", "--no-cache"}, "--cache and --no-cache cannot be combined"},
                      BadArgs{{"--find-shortcuts", "nine"},
                              "--find-shortcuts takes level numbers of 1 or more, not 'nine'"},
                      BadArgs{{"--find-shortcuts", "--families", "hold,run"},
                              "--families takes hold, jumps, random and solution, separated by commas, not 'run'"},
                      BadArgs{{"--find-shortcuts", "-j", "0"}, "-j needs a whole number from 1 to 1024, not '0'"},
                      BadArgs{{"--verify-solutions", "--budget", "10"},
                              "--budget, --families and --first-win work with --find-shortcuts only"},
                      BadArgs{{"--headless", "--level", "1", "-j", "2"},
                              "-j works with --verify-solutions or --find-shortcuts only"},
                      BadArgs{{"--find-shortcuts", "--late", "0.3"},
                              "--jitter, --runs and --late work with --verify-solutions only"},
                      BadArgs{{"--replay", "r.txt", "--level", "2"},
                              "--replay plays a recorded run from where it started; leave out --level"},
                      BadArgs{{"--replay", "r.txt", "--script", "s.txt"},
                              "--replay plays a recorded run from where it started; leave out --script"},
                      BadArgs{{"--verify-solutions", "--replay", "r.txt"},
                              "--replay plays a recorded run from where it started; leave out the other mode"},
                      BadArgs{{"--watch"}, "--watch needs --level N: the level whose map it watches"},
                      BadArgs{{"--headless", "--level", "2", "--watch"},
                              "--watch shows the level in a window; leave out the other mode"},
                      BadArgs{{"--headless", "--script", "s.txt", "--follow-focus"},
                              "--follow-focus works with a window only; leave out --headless"}));

}  // namespace
}  // namespace tandem
