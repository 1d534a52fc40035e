/*
 * Checks the generated input scripts that try to win a level by simple means: holding an arrow, a
 * few jumps, random presses, or the known solution with something taken away. A family is an
 * ordered list of candidates, and each candidate carries a label, a press count and a script built
 * on request. The order matters because a small budget plays only the front of a list. Run lengths
 * are whole hundredths of a second, while event times in a script are seconds. The later tests
 * cover writing a candidate out as text and choosing the run length.
 */
#include "app/tools/ShortcutFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace tandem {
namespace {

using Button = InputScript::Button;
using Action = InputScript::Action;
using Family = ShortcutFamilies::Family;

InputScript Parse(const std::string& text) {
  std::string error;
  auto script = InputScript::Parse(text, "test", error);
  EXPECT_TRUE(script) << error;
  return *script;
}

// Counts taps only. The mashed pushes are taps, while a solution's own push is a press and a
// release, so one left in by mistake would not be mistaken for mashing.
std::vector<double> PushTimes(const InputScript& script) {
  std::vector<double> times;
  for (const auto& e : script.Events())
    if (e.button == Button::Push && e.action == Action::Tap) times.push_back(e.time.Value());
  return times;
}

// Taps are passed over, so the mashed pushes can't count as the first press. With no press at all
// the result stays at 1e9, far beyond any run.
double FirstPress(const InputScript& script) {
  double first = 1e9;
  for (const auto& e : script.Events())
    if (e.action == Action::Press) first = std::min(first, e.time.Value());
  return first;
}

// Without the mashed push no family could ever win: the door opens only at a push.
TEST(ShortcutFamilies, EveryScriptMashesThePushFromItsFirstPressToTheEndOfTheRun) {
  // 1200 hundredths are 12 s, so the last push must come after 11.74 s, which leaves no gap at the
  // end longer than the 0.25 s between pushes.
  const int run = 1200;
  const InputScript solution = Parse("0.3 left press\n1.3 left release\n1.5 right press\n3.0 jump press\n"
                                     "3.1 jump release\n5.8 right release\n6.0 push press\n6.2 push release\n");
  std::vector<ShortcutFamilies::Candidate> all;
  for (auto family : {ShortcutFamilies::HoldArrow(run), ShortcutFamilies::Jumps(run), ShortcutFamilies::Random(run, 50, 7),
                      ShortcutFamilies::Shortened(solution, run)}) {
    ASSERT_FALSE(family.empty());
    all.insert(all.end(), family.begin(), family.end());
  }
  for (const auto& candidate : all) {
    const InputScript script = candidate.Script();
    const auto pushes = PushTimes(script);
    ASSERT_FALSE(pushes.empty()) << candidate.label;
    const double first = FirstPress(script);
    // The tolerance is just over half a hundredth of a second, which leaves room for a push time
    // rounded to whole hundredths.
    EXPECT_NEAR(pushes.front(), first + 0.25, 0.0051) << candidate.label;
    EXPECT_GT(pushes.back(), run / 100.0 - 0.26) << candidate.label;
    for (std::size_t i = 1; i < pushes.size(); ++i) EXPECT_NEAR(pushes[i] - pushes[i - 1], 0.25, 1e-9) << candidate.label;
    for (const auto& e : script.Events()) {
      if (e.action == Action::Release) continue;  // a jump may end after the run
      EXPECT_LT(e.time.Value(), run / 100.0) << candidate.label;
    }
  }
}

// A small budget plays a prefix: it must be the coarse grid of both arrows, with the
// plain holds first, not the first few start times of one arrow.
TEST(ShortcutFamilies, ASmallBudgetStillCoversBothArrowsAndTheCoarseGrid) {
  const auto hold = ShortcutFamilies::HoldArrow(1500);
  ASSERT_GE(hold.size(), 90u);
  EXPECT_EQ(hold[0].label, "hold right");
  EXPECT_EQ(hold[1].label, "hold left");
  const std::vector<ShortcutFamilies::Candidate> prefix(hold.begin(), hold.begin() + 90);
  for (const char* label : {"hold right from 4.00 s", "hold left from 1.00 s",
                            "hold left from 3.00 s, jump 0.05 s every 0.60 s from 3.00 s",
                            "hold right, jump 0.30 s every 2.00 s from 0.00 s"}) {
    EXPECT_TRUE(std::ranges::any_of(prefix, [&](const auto& c) { return c.label == label; })) << label;
  }
  // The pattern looks for a start time whose first decimal is not zero: "from 0.50" matches, "from
  // 4.00" does not.
  EXPECT_FALSE(std::ranges::any_of(prefix, [](const auto& c) {
    return std::regex_search(c.label, std::regex("from [0-9]+\\.[1-9]"));
  })) << "starts on the half second come after the whole seconds";
  const auto jumps = ShortcutFamilies::Jumps(1500);
  const std::vector<ShortcutFamilies::Candidate> early(jumps.begin(), jumps.begin() + 170);
  for (const char* label : {"right held, jump at 0.00 s for 0.10 s", "left held, jump at 14.00 s for 0.50 s",
                            "right held, jumps at 3.00 and 5.00 s for 0.10 s"}) {
    EXPECT_TRUE(std::ranges::any_of(early, [&](const auto& c) { return c.label == label; })) << label;
  }
  // Nothing of the finer grid before the coarse one is complete.
  const auto firstFine = std::ranges::find_if(jumps, [](const auto& c) { return c.label.find(".25 s") != std::string::npos; });
  // The first label with a quarter second marks where the finer grid begins. A late pair of the
  // coarse grid, 12.00 and 13.00 s with the long hold, must not turn up from there on.
  EXPECT_TRUE(std::none_of(firstFine, jumps.end(), [](const auto& c) {
    return c.label == "left held, jumps at 12.00 and 13.00 s for 0.50 s";
  }));
}

// The first 20 labels must be the same whether 20 or 200 are drawn, so the number asked for must
// not influence the draws. A larger budget then extends an earlier run instead of replacing it.
TEST(ShortcutFamilies, RandomScriptsRepeatForASeedAndASmallerDrawIsAPrefix) {
  const auto small = ShortcutFamilies::Random(1500, 20, 42);
  const auto large = ShortcutFamilies::Random(1500, 200, 42);
  const auto other = ShortcutFamilies::Random(1500, 20, 43);
  int differ = 0;
  for (std::size_t i = 0; i < small.size(); ++i) {
    EXPECT_EQ(small[i].label, large[i].label);
    differ += small[i].label != other[i].label;
  }
  // Two seeds may draw the same script now and then, so up to four equal labels out of 20 are
  // accepted.
  EXPECT_GT(differ, 15);
  for (const auto& c : large) {
    EXPECT_GE(c.presses, 0);
    EXPECT_LE(c.presses, 6);
  }
}

TEST(ShortcutFamilies, TheSolutionLosesOnePressAtATimeOrTwoOfOneButtonMerge) {
  // The pushes go (mashing replaces them); a left release ends a left press, and the
  // right press between the two left presses keeps them from merging.
  const InputScript solution = Parse(
      "0.30 left press\n1.30 left release\n1.50 right press\n3.00 jump press\n3.10 jump release\n"
      "3.90 jump press\n4.00 jump release\n5.80 right release\n6.00 push press\n6.20 push release\n"
      "6.50 left press\n7.00 left release\n");
  std::vector<std::string> labels;
  for (const auto& c : ShortcutFamilies::Shortened(solution, 1200)) labels.push_back(c.label);
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "solution without line 1 (0.30 left press)",
                        "solution without line 3 (1.50 right press)",
                        "solution without line 4 (3.00 jump press)",
                        "solution without line 6 (3.90 jump press)",
                        "solution without line 11 (6.50 left press)",
                        "solution with lines 4 and 6 merged: jump held 3.00 s to 4.00 s",
                    }));
  // Relies on merged scripts coming after those with a press removed, as the list above fixes.
  const auto merged = ShortcutFamilies::Shortened(solution, 1200).back();
  std::vector<std::pair<double, Action>> jumps;
  const InputScript script = merged.Script();
  for (const auto& e : script.Events())
    if (e.button == Button::Jump) jumps.emplace_back(e.time.Value(), e.action);
  // The merged jump runs from the first press to the second release; the release at 3.10 and the
  // press at 3.90 are gone. That takes the five presses down to four.
  EXPECT_EQ(jumps, (std::vector<std::pair<double, Action>>{{3.0, Action::Press}, {4.0, Action::Release}}));
  EXPECT_EQ(merged.presses, 4);
}

// A winning script is handed to the designer as a file; read back, it must play exactly the
// same events, or it might not win again.
TEST(ShortcutFamilies, AScriptWrittenOutReadsBackToTheSameEvents) {
  std::vector<ShortcutFamilies::Candidate> all = ShortcutFamilies::Random(1700, 30, 3);
  const auto hold = ShortcutFamilies::HoldArrow(1700);
  all.insert(all.end(), hold.begin(), hold.begin() + 30);
  for (const auto& candidate : all) {
    const auto read = Parse(ShortcutFamilies::Text(candidate, "level 3", 1700));
    const InputScript played = candidate.Script();
    ASSERT_EQ(read.Events().size(), played.Events().size()) << candidate.label;
    for (std::size_t i = 0; i < read.Events().size(); ++i) {
      const auto& a = read.Events()[i];
      const auto& b = played.Events()[i];
      // Times are compared exactly, because even a tiny rounding in the text could move an event
      // to another frame and change the outcome.
      EXPECT_EQ(a.time.Value(), b.time.Value()) << candidate.label << " event " << i;
      EXPECT_EQ(a.button, b.button);
      EXPECT_EQ(a.action, b.action);
    }
  }
  // The last argument is the cut in hundredths, so 200 ends the text at 2.00 s. An event exactly
  // on the cut is kept.
  const auto cut = Parse(ShortcutFamilies::Text(hold[0], "level 3", 200));
  EXPECT_EQ(cut.Events().back().time.Value(), 2.0) << "lines after the cut are left out";
}

// The margin is 5 s after the last event, held between 10 and 30 s. 9.6 s gives 14.6 s, or 1460;
// 0.5 s would give 5.5 s and is raised to 1000; 40 s would give 45 s and is lowered to 3000. With
// no solution the upper bound is used.
TEST(ShortcutFamilies, RunsLastTheSolutionAndAMarginWithinBounds) {
  EXPECT_EQ(ShortcutFamilies::RunLengthCs(nullptr), 3000);
  const InputScript shortOne = Parse("0.5 push press\n");
  const InputScript typical = Parse("0.5 right press\n9.6 push release\n");
  const InputScript longOne = Parse("0.5 right press\n40 push release\n");
  EXPECT_EQ(ShortcutFamilies::RunLengthCs(&shortOne), 1000);
  EXPECT_EQ(ShortcutFamilies::RunLengthCs(&typical), 1460);
  EXPECT_EQ(ShortcutFamilies::RunLengthCs(&longOne), 3000);
}

}  // namespace
}  // namespace tandem
