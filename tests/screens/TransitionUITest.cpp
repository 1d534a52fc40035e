#include "screens/TransitionUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Renderer.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LevelUI.h"
#include "screens/LoseGameUI.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using test::LevelSketch;

/// Where a requester is pressed from.
enum class From { Home, Won, Lost, Playing };

struct Requester {
  const char* name;
  From from;
  std::function<void()> press;
  /// After the overlay: the level built (0: none) and the level played.
  int built;
  int levelPlay;
  /// The screen shown: "home", "levels" (the level select) or "ingame".
  const char* shown;
  /// The in-level label; the build's own with kind None.
  const char* label;
};

class TransitionRequesters : public test::GameFixture, public ::testing::WithParamInterface<Requester> {
 protected:
  /// Level 1 is won by a push where the characters stand; on level 2 the first character
  /// dies at once.
  void Reach(From from) {
    Start({LevelSketch().Floor().Spawns({14.5f, -9.1f}, {15.5f, -9.1f}, {15.0f, -8.0f}).Build(),
           LevelSketch().Floor().Barrier({-2.0f, -9.5f}, {1.0f, 1.0f}).Build()});
    if (from == From::Home) return;
    Build(from == From::Lost ? 2 : 1);
    Frames(3);
    if (from == From::Won) {
      Press(InputScript::Button::Push);
      RunFor(1.2);
      ASSERT_TRUE(EndgameUI::Instance()->gameObject().ActiveSelf());
    } else if (from == From::Lost) {
      RunFor(1.0);
      ASSERT_TRUE(LoseGameUI::Instance()->gameObject().ActiveSelf());
    }
  }
};

// Every requester of the overlay against the table of what the midpoint does for it.
TEST_P(TransitionRequesters, BuildAndSwitchThePanelsOfTheirKind) {
  const Requester& r = GetParam();
  Reach(r.from);
  r.press();
  // A second press while the overlay runs changes nothing.
  r.press();
  RunFor(0.7);
  EXPECT_FALSE(TransitionUI::Instance()->gameObject().ActiveSelf());
  EXPECT_EQ(TheManager().BuiltLevel(), r.built);
  EXPECT_EQ(GameController::instance->LevelPlay(), r.levelPlay);
  const bool home = std::string(r.shown) == "home";
  const bool levels = std::string(r.shown) == "levels";
  const bool ingame = std::string(r.shown) == "ingame";
  EXPECT_EQ(HomeUI::Instance()->gameObject().ActiveSelf(), home);
  EXPECT_EQ(LevelUI::Instance()->gameObject().ActiveSelf(), levels);
  EXPECT_EQ(IngameUI::Instance()->gameObject().ActiveSelf(), ingame);
  EXPECT_FALSE(EndgameUI::Instance()->gameObject().ActiveSelf());
  EXPECT_FALSE(LoseGameUI::Instance()->gameObject().ActiveSelf());
  if (ingame) {
    EXPECT_EQ(IngameUI::Instance()->levelTxt->Text(), r.label);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransitionRequesters,
    ::testing::Values(
        Requester{"home_play", From::Home, [] { HomeUI::Instance()->PressedPlayBtn(); }, 1, 1, "ingame", "Level 1"},
        Requester{"result_next", From::Won, [] { EndgameUI::Instance()->PressedNextBtn(); }, 2, 2, "ingame", "Level 2"},
        Requester{"result_replay", From::Won, [] { EndgameUI::Instance()->PressedReplayBtn(); }, 1, 1, "ingame",
                  "Level 1"},
        Requester{"result_home", From::Won, [] { EndgameUI::Instance()->PressedHomeBtn(); }, 0, 2, "levels", ""},
        Requester{"lost_restart", From::Lost, [] { LoseGameUI::Instance()->PressedRestart(); }, 2, 2, "ingame",
                  "Level 2"},
        Requester{"lost_menu", From::Lost, [] { LoseGameUI::Instance()->PressedMenu(); }, 0, 2, "levels", ""},
        Requester{"ingame_home", From::Playing, [] { IngameUI::Instance()->PressedHomeButton(); }, 0, 1, "home", ""},
        Requester{"ingame_restart", From::Playing, [] { IngameUI::Instance()->PressedRestartButton(); }, 1, 1, "ingame",
                  "LEVEL 1"}),
    [](const auto& param) { return std::string(param.param.name); });

class TransitionBackgrounds : public test::GameFixture {};

TEST_F(TransitionBackgrounds, GoingHomeFromALevelSwitchesToTheHomeBackground) {
  Start({LevelSketch().Floor().Build()});
  Build(1);
  RunFor(0.2);
  ASSERT_TRUE(TheManager().ingameBG->gameObject().ActiveSelf());
  IngameUI::Instance()->PressedHomeButton();
  RunFor(0.7);
  EXPECT_TRUE(TheManager().homeBG->ActiveSelf());
  EXPECT_FALSE(TheManager().ingameBG->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tandem
