#include "screens/FocusNavigator.h"

#include <gtest/gtest.h>

#include "screens/EndgameUI.h"
#include "screens/LevelUI.h"
#include "screens/NoticeUI.h"
#include "screens/RateUI.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingUI.h"
#include "screens/TransitionUI.h"
#include "skins/RewardCharacterUI.h"
#include "skins/ShopUI.h"
#include "skins/SpecialOfferUI.h"

namespace tandem {
namespace {

using Direction = FocusNavigator::Direction;

class FocusNavigatorTest : public test::ScreenFixture {
 protected:
  FocusNavigator& Focus() { return *runtime_.FindComponent<FocusNavigator>(); }
  std::string FocusedName() {
    platform::Button* focused = Focus().Focused();
    return focused != nullptr ? focused->gameObject().Name() : "";
  }
  platform::GameObject& Ring() { return *Focus().ring; }
  /// The game on its home screen, without the special offer the start may draw.
  void StartAtHome() {
    StartGame();
    At("SpecialOfferPanel").SetActive(false);
  }
};

TEST_F(FocusNavigatorTest, TheFirstKeyShowsTheFocusAndArrowsMoveItToTheNearestButtonThatWay) {
  StartAtHome();
  Frames(1);
  EXPECT_FALSE(Ring().ActiveSelf());  // mouse and touch see no focus mark
  Focus().Move(Direction::Right);
  Frames(1);
  EXPECT_EQ(FocusedName(), "PlayButton");
  EXPECT_TRUE(Ring().ActiveInHierarchy());
  EXPECT_EQ(Ring().transform().Parent(), &At("HomePanel/PlayButton").transform());
  Focus().Move(Direction::Right);
  EXPECT_EQ(FocusedName(), "ShopButton");
  Focus().Move(Direction::Right);  // nothing further right
  EXPECT_EQ(FocusedName(), "ShopButton");
  Focus().Move(Direction::Up);
  EXPECT_EQ(FocusedName(), "SettingsButton");
  Focus().Next();
  EXPECT_EQ(FocusedName(), "PlayButton");  // round to the first
}

TEST_F(FocusNavigatorTest, TabAndShiftTabWalkTheReadingOrderBothWaysRound) {
  StartAtHome();
  Focus().Next();  // shows the focus on play
  std::vector<std::string> forward, backward;
  for (int i = 0; i < 4; ++i) {
    Focus().Next();
    forward.push_back(FocusedName());
  }
  for (int i = 0; i < 4; ++i) {
    Focus().Previous();
    backward.push_back(FocusedName());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"LevelsButton", "ShopButton", "SettingsButton", "PlayButton"}));
  EXPECT_EQ(backward, (std::vector<std::string>{"SettingsButton", "ShopButton", "LevelsButton", "PlayButton"}));
}

// Fault pinned: focus Replay, win again, press Enter: the level replayed, though the
// focus is to start on Next.
TEST_F(FocusNavigatorTest, TheResultPanelStartsOnNextAtEveryOpening) {
  StartAtHome();
  Build(1);
  EndgameUI::Instance()->OnStart();
  EXPECT_EQ(FocusedName(), "NextButton");
  Focus().Move(Direction::Left);
  Focus().Move(Direction::Left);
  ASSERT_EQ(FocusedName(), "ReplayButton");
  At("EndGamePanel").SetActive(false);  // on into the level again
  Frames(2);
  EndgameUI::Instance()->OnStart();
  EXPECT_EQ(FocusedName(), "NextButton");
}

TEST_F(FocusNavigatorTest, PressOpensAndBackClosesThePopupReturningTheFocusToItsOpener) {
  StartAtHome();
  Focus().Move(Direction::Up);
  Focus().Move(Direction::Up);
  ASSERT_EQ(FocusedName(), "SettingsButton");
  Focus().Press();
  EXPECT_TRUE(SettingUI::Instance()->gameObject().ActiveSelf());
  EXPECT_EQ(FocusedName(), "MusicButton");
  Focus().Press();
  EXPECT_FALSE(Progress().Music());
  Focus().Back();
  RunFor(0.25);
  EXPECT_FALSE(SettingUI::Instance()->gameObject().ActiveSelf());
  EXPECT_EQ(FocusedName(), "SettingsButton");
}

TEST_F(FocusNavigatorTest, BackOnTheHomeScreenAsksWhetherToLeaveStayingFirst) {
  StartAtHome();
  Focus().Back();
  Frames(2);
  EXPECT_TRUE(Shown("QuitPanel"));
  EXPECT_EQ(FocusedName(), "StayButton");
  Focus().Press();
  RunFor(0.3);
  EXPECT_FALSE(Shown("QuitPanel"));
  EXPECT_FALSE(runtime_.App().QuitRequested());
  EXPECT_FALSE(Shown("TransitionPanel"));
  Focus().Back();
  Focus().Back();  // Esc again: stay
  RunFor(0.3);
  EXPECT_FALSE(Shown("QuitPanel"));
  Focus().Back();
  Focus().Move(Direction::Right);
  Focus().Move(Direction::Right);
  Focus().Press();
  EXPECT_TRUE(runtime_.App().QuitRequested());
}

TEST_F(FocusNavigatorTest, WhereTheGameCannotCloseItselfEscOnHomeDoesNothing) {
  runtime_.App().SetCanQuit(false);
  StartAtHome();
  Focus().Back();
  Frames(2);
  EXPECT_FALSE(Shown("QuitPanel"));
  EXPECT_TRUE(Shown("HomePanel"));
  Tap("HomePanel/SettingsButton");
  EXPECT_FALSE(At("SettingsPanel/Box/QuitButton").ActiveSelf()) << "nor does settings offer Quit game";
}

TEST_F(FocusNavigatorTest, OnlyOpenLevelsOfThePageInViewTakeTheFocus) {
  StartAtHome();
  SetProgress(12, 12, {});
  LevelUI::Instance()->OnStart();  // page 1: levels 11 and 12 open
  EXPECT_EQ(FocusedName(), "Level11");
  std::vector<std::string> cycle;
  for (int i = 0; i < 6; ++i) {
    Focus().Next();
    cycle.push_back(FocusedName());
  }
  // The first key only shows where the focus is.
  EXPECT_EQ(cycle, (std::vector<std::string>{"Level11", "Level12", "NextButton", "PrevButton", "BackButton", "Level11"}));
  // The arrow pressed hides during the slide; the focus waits for it, then stays there.
  Focus().Move(Direction::Right);
  EXPECT_EQ(FocusedName(), "Level12");
  Focus().Move(Direction::Right);
  ASSERT_EQ(FocusedName(), "NextButton");
  Focus().Press();
  Frames(14);
  EXPECT_EQ(FocusedName(), "NextButton");
}

TEST_F(FocusNavigatorTest, TheMouseOverAButtonOfTheTopScreenMarksIt) {
  StartAtHome();
  Focus().Hover(&ButtonAt("HomePanel/ShopButton"));
  Frames(1);
  EXPECT_EQ(FocusedName(), "ShopButton");
  EXPECT_TRUE(Ring().ActiveInHierarchy());
  Focus().Hover(nullptr);
  Frames(1);
  EXPECT_FALSE(Ring().ActiveInHierarchy());
  SettingUI::Instance()->OnStart();
  Focus().Hover(&ButtonAt("HomePanel/PlayButton"));  // beneath the popup
  Frames(1);
  EXPECT_FALSE(Ring().ActiveInHierarchy());
  EXPECT_EQ(FocusedName(), "MusicButton");
}

// Fault pinned: with the special offer open over the home screen, Enter pressed the home
// screen's play button beneath it.
TEST_F(FocusNavigatorTest, TheSkinPopupsTakeTheFocusFromTheScreenBeneath) {
  StartAtHome();
  SpecialOfferUI::Instance()->OnStart();
  EXPECT_EQ(FocusedName(), "CloseButton");  // it opens by itself: the harmless choice first
  RunFor(0.35);
  Focus().Back();
  RunFor(0.3);
  EXPECT_FALSE(Shown("SpecialOfferPanel"));
  EXPECT_FALSE(Shown("TransitionPanel"));
  ShopUI::Instance()->OnStart();
  EXPECT_NE(Focus().Focused(), nullptr);
  Focus().Back();
  RunFor(0.3);
  EXPECT_TRUE(Shown("HomePanel"));
  EXPECT_FALSE(Shown("ShopPanel"));
}

/// A popup that opens by itself over a screen, and its harmless choice.
struct SelfOpening {
  const char* name;
  const char* panel;
  const char* harmless;  // its object name
  void (*open)();
};

class PopupsOpeningByThemselves : public FocusNavigatorTest, public ::testing::WithParamInterface<SelfOpening> {};

// Fault pinned: after the first win of level 5 the rating popup opened over the result
// panel with "Rate" focused, so Enter meant for Next rated five stars.
TEST_P(PopupsOpeningByThemselves, RestOnTheHarmlessChoiceAndIgnoreTheFirstMomentsKeys) {
  StartAtHome();
  Build(1);
  EndgameUI::Instance()->OnStart();
  Focus().Press();  // Enter, meant for Next, as the popup comes up
  At("TransitionPanel").SetActive(false);
  analytics_.Clear();
  GetParam().open();
  EXPECT_EQ(FocusedName(), GetParam().harmless);
  for (int frame = 0; frame < 15; ++frame) {  // a quarter of a second of key presses
    Focus().Press();
    Focus().Back();
    Focus().Move(Direction::Right);
    Frames(1);
  }
  EXPECT_TRUE(Shown(GetParam().panel));
  EXPECT_EQ(FocusedName(), GetParam().harmless);
  EXPECT_TRUE(analytics_.Calls().empty());
  EXPECT_EQ(Progress().Rate(), 0);
  RunFor(0.1);
  Focus().Press();
  RunFor(0.3);
  EXPECT_FALSE(Shown(GetParam().panel)) << "the harmless choice closes it";
  EXPECT_EQ(Progress().Rate(), 0);
  EXPECT_FALSE(Shown("VideoPanel"));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupsOpeningByThemselves,
    ::testing::Values(SelfOpening{"rate", "RatePanel", "LaterButton", [] { RateUI::Instance()->OnStart(); }},
                      SelfOpening{"notice", "NoticePanel", "CloseButton", [] { NoticeUI::Instance()->OnStart(); }},
                      SelfOpening{"offer", "SpecialOfferPanel", "CloseButton",
                                  [] { SpecialOfferUI::Instance()->OnStart(); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FocusNavigatorTest, TheNewSkinPopupTakesNoKeyUntilItsDeclineShows) {
  StartAtHome();
  Build(1);
  EndgameUI::Instance()->OnStart();
  RewardCharacterUI::Instance()->OnStart(1);
  RunFor(1.0);
  EXPECT_EQ(Focus().Focused(), nullptr);  // "Wear it now" is never the default
  Focus().Press();
  EXPECT_EQ(Progress().SkinUsing(), 0);
  EXPECT_TRUE(Shown("RewardCharacterPanel"));
  RunFor(2.1);
  EXPECT_EQ(FocusedName(), "NoThanksButton");
  Focus().Move(Direction::Left);  // the player may still pick it
  Focus().Move(Direction::Left);
  EXPECT_EQ(FocusedName(), "WearButton");
  Focus().Press();
  EXPECT_EQ(Progress().SkinUsing(), 1);
}

TEST_F(FocusNavigatorTest, AnArrowPicksTheFirstButtonWhileTheHarmlessOneIsHidden) {
  StartAtHome();
  RewardCharacterUI::Instance()->OnStart(1);
  RunFor(0.5);
  Focus().Move(Direction::Down);
  EXPECT_EQ(FocusedName(), "WearButton");
}

TEST_F(FocusNavigatorTest, NothingTakesAKeyWhileTheOverlayRuns) {
  StartAtHome();
  Focus().Press();  // play
  ASSERT_TRUE(Shown("TransitionPanel"));
  EXPECT_EQ(Focus().Focused(), nullptr);
  Focus().Back();
  Focus().Press();
  EXPECT_EQ(TransitionUI::Instance()->eTypeTransition, eTypeTransition::LevelToIngame);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

// Fault pinned: while a sponsor break played over the skin shop, Esc reached the shop
// beneath and closed it. No key does anything during a break: Enter by habit must not
// close it early either and lose the reward.
TEST_F(FocusNavigatorTest, NoKeyActsWhileASponsorBreakShows) {
  StartAtHome();
  ShopUI::Instance()->OnStart();
  videos_.Ready();
  Frames(1);
  Tap("ShopPanel/RightButton");
  RunFor(0.3);
  Tap("ShopPanel/RightButton");
  RunFor(0.3);
  Tap("ShopPanel/TryButton");
  Frames(2);
  ASSERT_TRUE(Shown("VideoPanel"));
  Focus().Back();
  Focus().Press();
  RunFor(0.3);
  EXPECT_TRUE(Shown("VideoPanel"));
  EXPECT_TRUE(At("ShopPanel").ActiveSelf());
  EXPECT_TRUE(videos_.Earn());
}

}  // namespace
}  // namespace tandem
