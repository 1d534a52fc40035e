#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "app/AssetPaths.h"
#include "app/ContentLoader.h"
#include "app/runners/HeadlessRunner.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/scene/Runtime.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"

namespace tandem {
namespace {

/// Whole-game runs of the shipped levels, driven by scripts as a player would drive them.
class WholeGameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = std::make_unique<GameContent>();
    std::vector<std::string> problems;
    ASSERT_TRUE(ContentLoader::Load(AssetPaths::Levels(), *content_, problems));
  }
  static void TearDownTestSuite() { content_.reset(); }

  /// Plays `text` (includes are found from assets/playthroughs) from the first frame, on a
  /// store that has reached level `bestLevel`, or a fresh one for 0.
  HeadlessRunner::GameResult Play(const std::string& text, int bestLevel = 0,
                                  std::function<void(platform::Runtime&)> atEnd = {}) {
    std::string error;
    auto script = InputScript::Parse(text, "test", error, AssetPaths::Root() / "playthroughs");
    EXPECT_TRUE(script) << error;
    HeadlessRunner::GameOptions options;
    if (script) options.script = std::move(*script);
    if (bestLevel > 0) {
      auto prefs = std::make_unique<platform::MemoryPreferenceStore>();
      prefs->SetInt(GameplayVariables::isFirstPlay, 1);
      prefs->SetInt(GameplayVariables::bestLevel, bestLevel);
      prefs->SetInt(GameplayVariables::levelPlay, bestLevel);
      options.prefs = std::move(prefs);
    }
    log_.str("");
    options.log = &log_;
    options.atEnd = std::move(atEnd);
    return HeadlessRunner::RunGame(*content_, std::move(options));
  }
  /// Game seconds from the build of `level` to the push that opens its door, by its shipped
  /// solution; 0 if the solution does not open it.
  static double OpeningPushOf(int level) {
    std::string error;
    HeadlessRunner::Options options;
    options.level = level;
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.txt", level);
    options.script = InputScript::Load((AssetPaths::Solutions() / name).string(), error);
    options.endWhenDecided = true;
    const auto result = HeadlessRunner::Run(*content_, std::move(options));
    return result.outcome == LevelSession::Outcome::Won ? result.at.Value() : 0.0;
  }
  [[nodiscard]] int Count(const std::string& line) const {
    const std::string text = log_.str();
    int n = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  }

  inline static std::unique_ptr<GameContent> content_;
  std::ostringstream log_;
};

// Fault pinned: after Next the door's count of characters in its zone ended at -2 (the
// old level's contact ends arrived after the new build), so level 2 could never be won.
TEST_F(WholeGameTest, LevelTwoIsWonAfterNextFromLevelOne) {
  int touching = -1;
  const auto result = Play("include first-two-levels.txt\n", 0, [&touching](platform::Runtime&) {
    touching = Manager::instance->door->playersTouching;
  });
  ASSERT_TRUE(result.passed) << result.failure << '\n' << log_.str();
  EXPECT_EQ(Count(": won level 2 at "), 1);
  EXPECT_EQ(touching, 2);  // both are in the zone of the door they opened
}

struct TwicePressed {
  const char* name;
  std::string script;
  const char* builds;  // the levels built, in order
  int levelPlayAfter;
  int bestLevel = 0;  // of the store at the start; 0 for a first run
};

class WholeGameTwice : public WholeGameTest, public ::testing::WithParamInterface<TwicePressed> {};

// Fault pinned: a second request before the overlay's midpoint ran the overlay again:
// two builds and two "Play" events, and Replay pressed twice lowered LevelPlay twice, to
// 0 after level 1, which aborted the game.
TEST_P(WholeGameTwice, ASecondPressWhileTheOverlayRunsIsIgnored) {
  int levelPlay = 0;
  const auto result = Play(GetParam().script, GetParam().bestLevel, [&levelPlay](platform::Runtime&) {
    levelPlay = GameController::instance->LevelPlay();
  });
  ASSERT_TRUE(result.passed) << result.failure << '\n' << log_.str();
  std::string builds;
  std::istringstream lines(log_.str());
  for (std::string line; std::getline(lines, line);)
    if (const auto at = line.find("built level "); at != std::string::npos) builds += line.substr(at + 12) + " ";
  EXPECT_EQ(builds, GetParam().builds) << log_.str();
  EXPECT_EQ(levelPlay, GetParam().levelPlayAfter);
}

const std::string kWinLevelOne =
    "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.play tap\nwait built 1\ninclude ../solutions/level-01.txt\nwait screen result\n";

INSTANTIATE_TEST_SUITE_P(
    Presses, WholeGameTwice,
    ::testing::Values(
        // The home panel hides at the first press; a second finger finds nothing.
        TwicePressed{"home_play", "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.play tap\n0.65 home.play tap-if-shown\nwait built 1\n",
                     "1 ", 1},
        TwicePressed{"restart",
                     "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.play tap\nwait built 1\n1.0 ingame.restart tap\n"
                     "1.1 ingame.restart tap\nwait built 1\n",
                     "1 1 ", 1},
        TwicePressed{"replay", kWinLevelOne + "0.5 result.replay tap\n0.6 result.replay tap\nwait built 1\n", "1 1 ", 1},
        TwicePressed{"next", kWinLevelOne + "0.5 result.next tap\n0.6 result.next tap\nwait built 2\n", "1 2 ", 2},
        TwicePressed{"lost_restart",
                     "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.play tap\nwait built 4\n0.3 right press\n3.0 right release\nwait screen lost\n0.5 lost.restart tap\n"
                     "0.6 lost.restart tap-if-shown\nwait built 4\n",
                     "4 4 ", 4, 4}),
    [](const auto& param) { return std::string(param.param.name); });

struct DoorSecond {
  const char* name;
  const char* button;
  /// Lines played at the build, before the solution's (at 0 s, so that the solution keeps its own times).
  const char* before = "";
};

class WholeGameDoorSecond : public WholeGameTest, public ::testing::WithParamInterface<DoorSecond> {};

// Fault pinned: restart pressed in the second between the door opening and the result
// panel built the next level under the open panel (and on the last level aborted); home
// then left the panel opening over the home screen; skip, with a break ready, showed it
// and built the next level, and the win of the old one was then recorded over it.
TEST_P(WholeGameDoorSecond, LeavingWhileTheDoorOpensIsIgnoredAndTheWinStands) {
  for (const int level : {1, 10}) {
    // The press comes 0.3 s after the solution's opening push, wherever a redesign puts it.
    const double opened = OpeningPushOf(level);
    ASSERT_GT(opened, 0.0) << "level " << level << "'s solution does not open its door";
    char script[256];
    std::snprintf(script, sizeof script,
                  "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.play tap\nwait built %d\n%sinclude ../solutions/level-%02d.txt\n"
                  "%.2f %s tap\nwait screen result\n"
                  // The win of level 10 brings the new-skin popup over the result panel.
                  "3.5 reward.nothanks tap-if-shown\n4.0 result.home tap\nwait screen levels\n",
                  level, GetParam().before, level, opened + 0.3, GetParam().button);
    int best = 0;
    const auto result = Play(script, level, [&best](platform::Runtime&) { best = GameController::instance->BestLevel(); });
    ASSERT_TRUE(result.passed) << result.failure << '\n' << log_.str();
    EXPECT_EQ(Count("door opened"), 1) << log_.str();
    EXPECT_EQ(Count(": built level "), 1) << log_.str();
    EXPECT_EQ(Count(": screen video"), 0) << log_.str();
    EXPECT_EQ(best, level + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, WholeGameDoorSecond,
                         ::testing::Values(DoorSecond{"restart", "ingame.restart"}, DoorSecond{"home", "ingame.home"},
                                           DoorSecond{"skip", "ingame.skip", "0 video ready\n"}),
                         [](const auto& param) { return std::string(param.param.name); });

struct LeftBehind {
  const char* name;
  int level;
  const char* before;  // the solution's start, up to the moment of leaving
  double restartAt;
  const char* after = "";  // what a player does then, before the level is built again
};

class WholeGameLeftBehind : public WholeGameTest, public ::testing::WithParamInterface<LeftBehind> {};

// Fault pinned: the platform a character stood on stayed referenced after a restart or a
// death, and was read after it was freed (AddressSanitizer); a held key, a cage's hold
// and the door focus leaked into the next build the same way.
TEST_P(WholeGameLeftBehind, RestartingThereLeavesNothingAndTheLevelIsWonAfter) {
  const LeftBehind& c = GetParam();
  char script[512];
  std::snprintf(script, sizeof script,
                "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.play tap\nwait built %d\n%s%.2f ingame.restart tap\n%swait built %d\n"
                "include ../solutions/level-%02d.txt\nwait screen result\n",
                c.level, c.before, c.restartAt, c.after, c.level, c.level);
  const auto result = Play(script, c.level);
  ASSERT_TRUE(result.passed) << result.failure << '\n' << log_.str();
  EXPECT_EQ(Count(": won level "), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WholeGameLeftBehind,
    ::testing::Values(
        LeftBehind{"riding_a_moving_platform", 5, "2.60 right press\n4.00 right release\n", 5.0},
        LeftBehind{"on_a_turning_platform", 9, "0.30 right press\n3.10 right release\n", 3.0},
        LeftBehind{"caged", 10, "", 2.0},
        LeftBehind{"holding_the_key", 10, "3.30 right press\n4.60 right release\n", 4.5},
        LeftBehind{"on_a_sinking_platform", 10,
                   "3.30 right press\n8.50 jump press\n9.00 jump release\n9.40 right release\n", 9.3},
        // While dying the restart is ignored (the level is over); the lost panel's restart follows.
        LeftBehind{"dying", 4, "0.30 right press\n3.40 right release\n", 3.3, "wait screen lost\n0.5 lost.restart tap\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// Fault pinned: a character's door focus survived going home, so nothing of the old
// level may stay reachable from the characters once it is torn down.
TEST_F(WholeGameTest, GoingHomeLeavesTheCharactersHoldingNothingOfTheLevel) {
  bool focused = true;
  const auto result = Play(
      "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.play tap\nwait built 1\n0.3 right press\n2.0 right release\n2.2 ingame.home tap\n"
      "wait screen home\n",
      0, [&focused](platform::Runtime&) {
        focused = Manager::instance->player1->Interaction()->FocusedObject() != nullptr ||
                  Manager::instance->player2->Interaction()->FocusedObject() != nullptr;
      });
  ASSERT_TRUE(result.passed) << result.failure << '\n' << log_.str();
  EXPECT_FALSE(focused);
  EXPECT_EQ(Count(" died"), 0) << "the characters hidden by going home are not dead\n" << log_.str();
}

struct FailingScript {
  const char* name;
  const char* script;
  const char* failure;
  int bestLevel = 0;
};

class WholeGameFailures : public WholeGameTest, public ::testing::WithParamInterface<FailingScript> {};

TEST_P(WholeGameFailures, ANamedLineTellsWhatAPlayerCouldNotDo) {
  const auto result = Play(GetParam().script, GetParam().bestLevel);
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.failure, GetParam().failure);
}

// With seed 1 the home screen's first-frame draw opens the special offer, so it is listed
// among the open screens.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WholeGameFailures,
    ::testing::Values(
        FailingScript{"tap_on_a_hidden_button", "wait screen home\n0.5 result.next tap\n",
                      "script line 2: result.next tap: the button is not shown or cannot be pressed now (open: home, offer)"},
        FailingScript{"wait_times_out", "wait screen home\nwait built 2 1.5\n",
                      "script line 2: wait built 2 timed out after 1.50 s (open: home, offer; no level built)"},
        // Fault pinned: a script could press a button that a popup covered, which no
        // finger could: it met only "shown and interactable".
        FailingScript{"tap_under_a_popup", "wait screen home\n0.1 home.play tap\n",
                      "script line 2: home.play tap: SpecialOfferPanel/Popup/WatchButton is drawn over it, so a finger "
                      "could not press it (open: home, offer)"},
        FailingScript{"tap_on_a_page_slid_away",
                      "wait screen home\n0.3 offer.close tap-if-shown\n0.6 home.levels tap\nwait screen levels\n"
                      "0.5 levels.1 tap\n",
                      "script line 5: levels.1 tap: it is not on the screen, so a finger could not press it (open: "
                      "levels)",
                      12}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WholeGameTest, TapIfShownPassesOverAButtonThatIsNotThereOrIsCovered) {
  const auto result = Play(
      "wait screen home\n0.1 home.play tap-if-shown\n0.3 offer.close tap\n0.5 result.next tap-if-shown\n"
      "0.8 home.play tap\nwait built 1\n");
  EXPECT_TRUE(result.passed) << result.failure;
  EXPECT_EQ(Count("built level 1"), 1) << log_.str();
}

}  // namespace
}  // namespace tandem
