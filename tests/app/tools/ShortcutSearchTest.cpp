/*
 * Runs the shortcut search on small hand-built levels and checks which simple ways of playing win
 * them, and how the results are printed. TwoLevels supplies one level that falls to a held arrow
 * and one that cannot be won, and Small keeps each search short. The first two tests run real
 * searches, the second turning the results into text to compare worker counts. The last test skips
 * searching and feeds hand-filled results straight to the summary.
 */
#include "app/tools/ShortcutSearch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/ContentLoader.h"
#include "app/GameContent.h"
#include "level/LevelTemplateBuilder.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using Family = ShortcutFamilies::Family;
using test::LevelSketch;

// Level 1 falls to holding right: a wall behind the door gathers both there. Level 2's door
// hangs far above the floor, out of every script's reach.
GameContent TwoLevels() {
  // The order of the pushes matters: the searches below ask for these levels by number, 1 and 2.
  GameContent content;
  content.levels.push_back(LevelTemplateBuilder::MakeTemplate(
      "Level 1", LevelSketch().Floor().Ground({16.5f, -6.0f}, {1.0f, 8.0f}).Build()));
  content.levels.push_back(LevelTemplateBuilder::MakeTemplate(
      "Level 2", LevelSketch().Floor().Spawns({-2.0f, -9.1f}, {2.0f, -9.1f}, {15.0f, 8.0f}).Build()));
  ContentLoader::AddBackgrounds(content);
  ContentLoader::AddSounds(content);
  return content;
}

// The budget is the number of random scripts played per level, which the first test reads back as
// six played entries. The last family in the list is switched off.
ShortcutSearch::Options Small(int workers) {
  ShortcutSearch::Options options;
  options.workers = workers;
  options.budget = 6;
  options.families = {true, true, true, false};
  return options;
}

TEST(ShortcutSearch, ALevelWonByHoldingAnArrowFallsUnlessItsMapAllowsThat) {
  const GameContent content = TwoLevels();
  const auto found = ShortcutSearch::Search(content, {{1, std::nullopt, {}}}, Small(2)).at(0);
  ASSERT_FALSE(found.Of(Family::Hold).won.empty());
  // Two lookups are chained here: `simplest` is a position in `won`, and `won` holds positions in
  // `played`. The assertion above must come first, since without a win there is no simplest one to
  // follow.
  const auto& hold = found.Of(Family::Hold);
  EXPECT_EQ(hold.played[hold.won[*hold.simplest]].label, "hold right");
  EXPECT_EQ(found.Caught(), (std::vector<std::string>{"hold", "jumps"}));

  // Caught works from the notes at the time of the call, so changing them on a copy is enough and
  // the level need not be searched again.
  ShortcutSearch::LevelResult excused = found;
  excused.notes.shortcutsAllowed = {"hold"};
  EXPECT_EQ(excused.Caught(), (std::vector<std::string>{"jumps"}));
  excused.notes.shortcutsAllowed = {"hold", "jumps"};
  EXPECT_TRUE(excused.Caught().empty());

  const auto unreachable = ShortcutSearch::Search(content, {{2, std::nullopt, {}}}, Small(2)).at(0);
  for (const auto& family : unreachable.families) EXPECT_TRUE(family.won.empty());
  EXPECT_TRUE(unreachable.Caught().empty());
  EXPECT_EQ(unreachable.RandomShare(), 0.0);
  // Shows that the empty win lists come from scripts that ran and lost, not from a search that
  // played nothing.
  EXPECT_EQ(unreachable.Of(Family::Random).played.size(), 6u);
}

TEST(ShortcutSearch, TheReportIsTheSameForAnyNumberOfWorkers) {
  const GameContent content = TwoLevels();
  const auto report = [&content](int workers) {
    std::ostringstream out;
    // Two levels are searched so that several workers could finish them in a different order; the
    // printed text must not show it.
    const auto results = ShortcutSearch::Search(content, {{1, std::nullopt, {}}, {2, std::nullopt, {}}},
                                                Small(workers), [&out](const auto& r) { ShortcutSearch::PrintLevel(r, out); });
    ShortcutSearch::PrintSummary(results, out);
    return out.str();
  };
  const std::string one = report(1);
  EXPECT_EQ(report(3), one);
  EXPECT_NE(one.find("level 1 (runs of 30.00 s, pushing every 0.25 s): FAILED, won by hold and jumps"),
            std::string::npos)
      << one;
  // Counts levels, not families: level 1 fell to both hold and jumps but adds one.
  EXPECT_NE(one.find("levels won by a simple way they do not allow: 1\n"), std::string::npos) << one;
}

// Needs `won` no larger than `played`, because the wins are recorded as positions 0 to won - 1 in
// `played`. For example, 4 and 100 give a share of 4 %.
ShortcutSearch::LevelResult WithRandomShare(int number, int won, int played) {
  ShortcutSearch::LevelResult result;
  result.number = number;
  auto& random = result.families[static_cast<std::size_t>(Family::Random)];
  random.played.resize(static_cast<std::size_t>(played));
  for (int i = 0; i < won; ++i) {
    random.won.push_back(static_cast<std::size_t>(i));
    random.wonAt.push_back(1.0);
  }
  return result;
}

// The medians are the difficulty curve the level pages are tuned by: a page of an even
// number of levels takes the mean of the middle two, and levels are paged by number, not
// by their place in the list.
TEST(ShortcutSearch, PageMediansOfTheRandomWinShare) {
  // Levels 1 to 3 have shares of 50, 10 and 30 %, so the median is 30. Levels 12 and 15 have 4 and
  // 0 %, giving 2. Level 40 still belongs to page 31-40, and its 1 win in 200 gives 0.5. Page
  // 21-30 has no levels and is left out of the line.
  std::vector<ShortcutSearch::LevelResult> results{WithRandomShare(1, 50, 100), WithRandomShare(2, 10, 100),
                                                   WithRandomShare(3, 30, 100), WithRandomShare(12, 4, 100),
                                                   WithRandomShare(15, 0, 100), WithRandomShare(40, 1, 200)};
  std::ostringstream out;
  ShortcutSearch::PrintSummary(results, out);
  EXPECT_NE(out.str().find("random-win share, median by page: levels 1-10 30.0%, levels 11-20 2.0%, "
                           "levels 31-40 0.5%\n"),
            std::string::npos)
      << out.str();
  // Random wins alone do not count as a simple way, although five of these levels have some.
  EXPECT_NE(out.str().find("levels won by a simple way they do not allow: none\n"), std::string::npos);
}

}  // namespace
}  // namespace tandem
