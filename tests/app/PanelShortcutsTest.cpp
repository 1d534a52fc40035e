#include "app/PanelShortcuts.h"

#include <gtest/gtest.h>

#include "screens/EndgameUI.h"
#include "screens/LoseGameUI.h"
#include "screens/PauseUI.h"
#include "screens/RateUI.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingUI.h"
#include "screens/TransitionUI.h"

namespace tandem {
namespace {

using Kind = eTypeTransition;

enum class Where { Playing, Paused, Won, Lost, Home };

struct ShortcutCase {
  const char* name;
  Where where;
  Shortcut key;
  /// The overlay's kind once the key is pressed; None with `starts` false for nothing.
  Kind kind;
  bool starts;
};

class Shortcuts : public test::ScreenFixture, public ::testing::WithParamInterface<ShortcutCase> {
 protected:
  void Stand(Where where) {
    SetProgress(3, 2, {1});
    At("SpecialOfferPanel").SetActive(false);
    if (where == Where::Home) return;
    Build(2);
    if (where == Where::Won) EndgameUI::Instance()->OnStart();
    if (where == Where::Lost) LoseGameUI::Instance()->OnStart();
    if (where == Where::Paused) PauseUI::instance->Open();
    Frames(1);
  }
};

// Fault pinned: H did nothing on the result and lost panels, though it is the home key.
TEST_P(Shortcuts, EachKeyClicksWhatTheScreenOnTopBindsToIt) {
  const ShortcutCase& c = GetParam();
  StartGame(3);
  Stand(c.where);
  PanelShortcuts::Press(runtime_, c.key);
  const TransitionUI& transition = *TransitionUI::Instance();
  EXPECT_EQ(transition.gameObject().ActiveSelf(), c.starts);
  EXPECT_EQ(transition.eTypeTransition, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcuts,
    ::testing::Values(ShortcutCase{"WonHome", Where::Won, Shortcut::Home, Kind::EndGameToHome, true},
                      ShortcutCase{"WonNext", Where::Won, Shortcut::Next, Kind::EndGameToIngame, true},
                      ShortcutCase{"WonRestartReplays", Where::Won, Shortcut::Restart, Kind::EndGameToIngame, true},
                      ShortcutCase{"LostHome", Where::Lost, Shortcut::Home, Kind::EndGameToHome, true},
                      ShortcutCase{"LostRestart", Where::Lost, Shortcut::Restart, Kind::EndGameToIngame, true},
                      ShortcutCase{"LostNextIsNothing", Where::Lost, Shortcut::Next, Kind::None, false},
                      ShortcutCase{"PlayingHome", Where::Playing, Shortcut::Home, Kind::IngameToHome, true},
                      ShortcutCase{"PlayingRestart", Where::Playing, Shortcut::Restart, Kind::None, true},
                      ShortcutCase{"PausedHome", Where::Paused, Shortcut::Home, Kind::IngameToHome, true},
                      ShortcutCase{"HomeStartPlays", Where::Home, Shortcut::Start, Kind::LevelToIngame, true},
                      ShortcutCase{"HomeRestartIsNothing", Where::Home, Shortcut::Restart, Kind::None, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Fault pinned: with a popup open over its screen, a shortcut still acted on the screen
// beneath (N went on under the rating popup; a controller's Start played under settings).
TEST_F(Shortcuts, NoKeyReachesAScreenAPopupCovers) {
  StartGame(3);
  Stand(Where::Won);
  RateUI::Instance()->OnStart();
  RunFor(0.5);
  for (Shortcut key : {Shortcut::Next, Shortcut::Restart, Shortcut::Home}) PanelShortcuts::Press(runtime_, key);
  EXPECT_FALSE(TransitionUI::Instance()->gameObject().ActiveSelf());
  RateUI::Instance()->PressedLater();
  RunFor(0.3);
  PanelShortcuts::Press(runtime_, Shortcut::Next);  // the popup gone, the key is the panel's again
  EXPECT_TRUE(TransitionUI::Instance()->gameObject().ActiveSelf());
}

TEST_F(Shortcuts, StartDoesNotPlayUnderTheSettings) {
  StartGame(3);
  Stand(Where::Home);
  SettingUI::Instance()->OnStart();
  PanelShortcuts::Press(runtime_, Shortcut::Start);
  EXPECT_FALSE(TransitionUI::Instance()->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tandem
