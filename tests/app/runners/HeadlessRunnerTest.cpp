/*
 * Plays levels without a window and checks what comes out: result lines, the trace, exit codes,
 * printed messages and the state of the screens. The first tests hand Options to
 * HeadlessRunner::Run or a parsed command line to GameCommands::Run. The later ones use a game
 * fixture, where Start takes the level sketches, Build makes one level, and Frames, Press and
 * RunFor carry the game on until the screens are looked at. They reach the screens and
 * GameController through shared instances, so Start has to come first.
 */
#include "app/runners/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "app/ContentLoader.h"
#include "app/GameCommands.h"
#include "app/CommandLine.h"
#include "level/LevelTemplateBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/EndgameUI.h"
#include "screens/LevelUI.h"
#include "screens/LoseGameUI.h"
#include "screens/NoticeUI.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

using test::LevelSketch;

// Level 1 is won with a single push and level 2 is lost without any input, so short scripts are
// enough to reach each kind of result. The order of the push_back calls gives the level numbers,
// starting at 1.
GameContent TwoLevels() {
  GameContent content;
  // Both start at the door of level 1; level 2 has a barrier under the first character.
  content.levels.push_back(LevelTemplateBuilder::MakeTemplate(
      "Level 1", LevelSketch().Floor().Spawns({14.5f, -9.1f}, {15.5f, -9.1f}, {15.0f, -8.0f}).Build()));
  content.levels.push_back(LevelTemplateBuilder::MakeTemplate(
      "Level 2", LevelSketch().Floor().Barrier({-2.0f, -9.5f}, {1.0f, 1.0f}).Build()));
  ContentLoader::AddBackgrounds(content);
  ContentLoader::AddSounds(content);
  return content;
}

// The text must be a valid script, because the parsed optional is dereferenced on return.
InputScript Script(const char* text) {
  std::string error;
  auto script = InputScript::Parse(text, "test", error);
  EXPECT_TRUE(script) << error;
  return *script;
}

TEST(HeadlessRunner, ReportsWinLossAndTimeout) {
  const GameContent content = TwoLevels();
  struct Case {
    int level;
    const char* script;
    double limit;
    const char* result;
  };
  // The push at 0.50 s wins at 1.50 s, so a win takes 1.00 s from the press. Level 2 is lost at
  // 0.53 s, well before its limit of 5 s, while level 1 without input runs until its limit of 2 s
  // ends it.
  for (const Case& c : {Case{1, "0.5 push press\n", 5.0, "result: won level 1 at 1.50 s"},
                        Case{2, "", 5.0, "result: lost level 2 at 0.53 s"},
                        Case{1, "", 2.0, "result: timeout level 1 at 2.00 s"}}) {
    HeadlessRunner::Options options;
    options.level = c.level;
    options.script = Script(c.script);
    options.limit = platform::Seconds{c.limit};
    std::ostringstream log;
    options.log = &log;
    // The options are moved into Run, so Describe takes the level number from the case and not
    // from them.
    EXPECT_EQ(HeadlessRunner::Describe(HeadlessRunner::Run(content, std::move(options)), c.level), c.result)
        << log.str();
  }
}

TEST(HeadlessRunner, TheSameRunIsReproducibleBitForBit) {
  const GameContent content = TwoLevels();
  // Each call builds its own Options and trace stream, and the content is const, so a difference
  // between two traces can only come from the run itself.
  auto traceOf = [&content](std::uint64_t seed) {
    HeadlessRunner::Options options;
    options.level = 1;
    options.seed = seed;
    options.script = Script("0.1 left press\n0.4 jump press\n0.9 jump release\n1.3 left release\n1.4 right press\n");
    options.limit = platform::Seconds{3.0};
    std::ostringstream trace;
    options.trace = &trace;
    HeadlessRunner::Run(content, std::move(options));
    return trace.str();
  };
  const std::string first = traceOf(7);
  // Guards the comparison that follows, since two empty or cut-off traces would be equal as well.
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 140);  // a row per physics step
  EXPECT_EQ(first, traceOf(7));
  EXPECT_EQ(first.substr(0, first.find('\n')),
            "time,p1_x,p1_y,p1_vx,p1_vy,p1_isGrounded,p1_isJumping,p1_playerHasControl,"
            "p2_x,p2_y,p2_vx,p2_vy,p2_isGrounded,p2_isJumping,p2_playerHasControl,"
            "p1_pictureDx,p1_ridesLeft,p1_ridesBottom,p1_ridesRight,p1_ridesTop,"
            "p2_pictureDx,p2_ridesLeft,p2_ridesBottom,p2_ridesRight,p2_ridesTop");
}

// One command line with the exit code and a piece of the output it must give. In the cases here, 2
// goes with a level that does not exist or a script that cannot be read, 1 with level content that
// does not load, and 0 with a run that was carried out, even if it ended in a timeout.
struct ExitCase {
  std::vector<std::string> args;
  int exitCode;
  const char* message;
};

class GameCommandExits : public ::testing::TestWithParam<ExitCase> {};

TEST_P(GameCommandExits, BadArgumentsAndContentErrorsAreTold) {
  std::string error;
  const auto cl = CommandLine::Parse(GetParam().args, error);
  ASSERT_TRUE(cl) << error;
  std::ostringstream out, err;
  EXPECT_EQ(GameCommands::Run(*cl, out, err), GetParam().exitCode);
  // Both streams are joined for the search, so a case pins the text but not the stream that
  // carries it.
  EXPECT_NE((out.str() + err.str()).find(GetParam().message), std::string::npos) << out.str() << err.str();
}

// The gaps folder holds levels 1, 5, 7 and 10: 99 lies past the end and 6 between two levels, and
// both are answered with the same list. Verifying the solutions plays these 4 levels twice each,
// hence 8 of 8 runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameCommandExits,
    ::testing::Values(
        ExitCase{{"--headless", "--level", "99", "--levels", tandem::testing::TestData() + "/levels/gaps"}, 2,
                 "there is no level 99 (levels 1, 5, 7 and 10)"},
        ExitCase{{"--headless", "--level", "6", "--levels", tandem::testing::TestData() + "/levels/gaps"}, 2,
                 "there is no level 6 (levels 1, 5, 7 and 10)"},
        ExitCase{{"--headless", "--level", "5", "--levels", tandem::testing::TestData() + "/levels/gaps", "--script",
                  tandem::testing::SourceAssets() + "/solutions/level-05.txt"},
                 0, "result: won level 5"},
        ExitCase{{"--verify-solutions", "--levels", tandem::testing::TestData() + "/levels/gaps", "--solutions",
                  tandem::testing::SourceAssets() + "/solutions", "--jitter", "0.05", "--runs", "2"},
                 0, "4 passed, 0 failed; 8 of 8 runs won"},
        // The number of shipped levels grows as levels are added; the message must name the range.
        ExitCase{{"--headless", "--level", "99"}, 2, "there is no level 99 (levels 1 to "},
        ExitCase{{"--headless", "--level", "1", "--script", tandem::testing::TestData() + "/no-such-script.txt"}, 2,
                 "cannot read input script"},
        ExitCase{{"--headless", "--level", "1", "--levels", tandem::testing::TestData() + "/levels/broken"}, 1, "no level files"},
        ExitCase{{"--check-levels", tandem::testing::TestData() + "/levels/broken/cage-missing-isplayer1.tmj"}, 1,
                 "property isPlayer1 missing"},
        ExitCase{{"--headless", "--level", "1", "--seconds", "0.5"}, 0, "result: timeout level 1 at 0.50 s"}));

TEST(GameCommands, AWinThatCannotBeSavedByQuitIsToldAndFailsTheRun) {
  // Fault pinned: with another program holding the write lock through quit the win was
  // printed, the file kept the old BestLevel, the exit code was 0 and nothing was said.
  testing::TempFolder folder;
  // The store opened on this path lives only for its own block. It is closed again before the
  // other connection asks for the lock, so it cannot stand in the way.
  const auto prefs = folder.Path() / "prefs.sqlite";
  { auto made = platform::SqlitePreferenceStore::Open(prefs); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. Other
  // connections can still read but not write until the ROLLBACK, which therefore has to come after
  // Run.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string unsaved =
      "tandem: progress not saved: another program is holding the preferences file " + prefs.string() + " locked\n";
  // (scripts/checks/files.sh plays the same through a whole-game script.)
  const std::string solution = tandem::testing::SourceAssets() + "/solutions/level-01.txt";
  std::string error;
  const auto cl =
      CommandLine::Parse({"--headless", "--level", "1", "--script", solution, "--prefs", prefs.string()}, error);
  ASSERT_TRUE(cl) << error;
  std::ostringstream out, err;
  // The win is still printed, but the exit code is 1 because it could not be saved. The error
  // stream is compared whole, so the message must appear once with nothing else beside it.
  EXPECT_EQ(GameCommands::Run(*cl, out, err), 1);
  EXPECT_NE(out.str().find("result: won level 1"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), unsaved);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

// The tests play a level to its end panel, press a button there and let the transition run. Level
// numbers follow the order of the sketches given to Start, from 1.
class ScreenFlowTest : public test::GameFixture {};

TEST_F(ScreenFlowTest, NextAfterAWinBuildsTheNextLevelBehindTheOverlay) {
  Start({LevelSketch().Floor().Spawns({14.5f, -9.1f}, {15.5f, -9.1f}, {15.0f, -8.0f}).Build(),
         LevelSketch().Floor().Build()});
  Build(1);
  Frames(3);
  Press(InputScript::Button::Push);
  // With the same layout the headless run wins 1.00 s after the press, so 1.2 s is enough for the
  // win panel to be up.
  RunFor(1.2);
  ASSERT_TRUE(EndgameUI::Instance()->gameObject().ActiveSelf());
  // The win itself has already moved LevelPlay from 1 to 2, before the next button is pressed.
  EXPECT_EQ(GameController::instance->LevelPlay(), 2);
  EXPECT_EQ(GameController::instance->levelUnlock, (std::vector<std::int32_t>{1}));
  EndgameUI::Instance()->PressedNextBtn();
  RunFor(0.7);
  EXPECT_FALSE(EndgameUI::Instance()->gameObject().ActiveSelf());
  EXPECT_FALSE(TransitionUI::Instance()->gameObject().ActiveSelf());
  EXPECT_EQ(IngameUI::Instance()->levelTxt->Text(), "Level 2");
  EXPECT_NE(runtime_.Find("Level 2"), nullptr);
  EXPECT_EQ(runtime_.Find("Level 1"), nullptr);
}

// A designer's folder may leave numbers out: next after level 1 plays the next level there is.
TEST_F(ScreenFlowTest, NextSkipsANumberWithoutALevel) {
  Start({LevelSketch().Floor().Spawns({14.5f, -9.1f}, {15.5f, -9.1f}, {15.0f, -8.0f}).Build(),
         LevelSketch().Floor().Build(), LevelSketch().Floor().Build()});
  // The list counts from 0, so index 1 is level 2. Putting an empty prefab there, rather than
  // erasing the entry, keeps level 3 at its own number.
  TheManager().templateLevels[1] = platform::Prefab{};  // no level 2
  Build(1);
  Frames(3);
  Press(InputScript::Button::Push);
  RunFor(1.2);
  ASSERT_TRUE(EndgameUI::Instance()->gameObject().ActiveSelf());
  EndgameUI::Instance()->PressedNextBtn();
  RunFor(0.7);
  EXPECT_EQ(GameController::instance->LevelPlay(), 3);
  EXPECT_EQ(IngameUI::Instance()->levelTxt->Text(), "Level 3");
  EXPECT_NE(runtime_.Find("Level 3"), nullptr);
}

TEST_F(ScreenFlowTest, RestartFromTheLostPanelRebuildsTheSameLevel) {
  Start({LevelSketch().Floor().Barrier({-2.0f, -9.5f}, {1.0f, 1.0f}).Build()});
  Build(1);
  // The barrier layout loses at 0.53 s without input, so the lost panel is up after 1.0 s.
  RunFor(1.0);
  ASSERT_TRUE(LoseGameUI::Instance()->gameObject().ActiveSelf());
  // Drops the calls recorded by the first build and the loss, so that the exact comparison further
  // down sees just those of the restart.
  analytics_.Clear();
  LoseGameUI::Instance()->PressedRestart();
  EXPECT_FALSE(LoseGameUI::Instance()->gameObject().ActiveSelf());
  // The wait must be long enough for the rebuild and shorter than the 0.53 s in which the rebuilt
  // level would be lost again.
  RunFor(0.32);  // the overlay's midpoint has passed
  EXPECT_EQ(analytics_.Calls(), (std::vector<std::string>{"event Play"}));
  EXPECT_TRUE(P2().gameObject().ActiveSelf());
  EXPECT_EQ(GameController::instance->LevelPlay(), 1);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

class EndOfContentTest : public test::GameFixture {};

// Fault pinned: after the last level, next led home and play there asked for a level past
// the last template (an out-of-range build). Both now open the end-of-content notice.
TEST_F(EndOfContentTest, PlayAfterTheLastLevelNeverBuildsPastIt) {
  Start({LevelSketch().Floor().Spawns({14.5f, -9.1f}, {15.5f, -9.1f}, {15.0f, -8.0f}).Build()});
  Build(1);
  Frames(3);
  Press(InputScript::Button::Push);
  RunFor(1.2);
  // The win has moved LevelPlay to a number without a template. Both buttons that start a level
  // from here, next and play, must cope with it.
  ASSERT_EQ(GameController::instance->LevelPlay(), 2);  // past the only level
  EndgameUI::Instance()->PressedNextBtn();
  RunFor(0.7);
  EXPECT_TRUE(NoticeUI::Instance()->gameObject().ActiveSelf());
  EXPECT_FALSE(TransitionUI::Instance()->gameObject().ActiveSelf());
  // Closes the notice and walks back by way of the win panel's home button and the level screen's
  // back button, so that play is pressed with LevelPlay still at 2.
  NoticeUI::Instance()->PressedBackBtn();
  EndgameUI::Instance()->PressedHomeBtn();
  RunFor(0.7);
  LevelUI::Instance()->PressedBackBtn();
  HomeUI* home = HomeUI::Instance();
  ASSERT_TRUE(home->gameObject().ActiveSelf());
  home->PressedPlayBtn();
  RunFor(0.7);
  EXPECT_TRUE(NoticeUI::Instance()->gameObject().ActiveSelf());
  // The notice opens over the home screen, which stays active, and no level is built behind it.
  EXPECT_TRUE(home->gameObject().ActiveSelf());
  EXPECT_EQ(GameController::instance->LevelPlay(), 2);
  EXPECT_EQ(runtime_.Find("Level 2"), nullptr);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

class DirectBuildTest : public test::GameFixture {};

// Fault pinned: a level built straight away (--level) showed the special offer that the
// home screen's first frame had opened, over the whole level.
TEST_F(DirectBuildTest, ALevelBuiltStraightAwayLeavesTheHomeScreensOfferBehind) {
  Start({LevelSketch().Floor().Build()});
  platform::GameObject* offer = UIManager::instance->specialOfferPanel;
  ASSERT_NE(offer, nullptr);
  // Opened by hand, so that the test does not depend on chance.
  offer->SetActive(true);  // as the one-in-seven draw does
  Build(1);
  EXPECT_FALSE(offer->ActiveSelf());
}

}  // namespace
}  // namespace tandem
