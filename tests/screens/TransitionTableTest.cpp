#include "screens/TransitionUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level/Manager.h"
#include "platform/scene/Renderer.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "platform/ui/TextLabel.h"
#include "screens/LevelChild.h"
#include "screens/LevelUI.h"
#include "screens/LoseGameUI.h"
#include "screens/ScreenFixture.h"
#include "screens/UIManager.h"

namespace tandem {
namespace {

using Kind = eTypeTransition;

/// Where a requester stands before its button is pressed.
enum class From { Home, LevelSelect, Won, Lost, Playing };

struct RequesterCase {
  const char* name;
  From from;
  const char* button;
  bool build;
  Kind kind;
  int levelPlayAfterPress;
  /// Screens shown once the overlay has ended.
  std::vector<const char*> shownAfter;
  std::vector<const char*> hiddenAfter;
  /// The label of the screen landed on once the overlay has ended: the in-level label
  /// when play goes on, else the home screen's; nullptr for none to check.
  const char* label = nullptr;
  /// The press only asks for a rewarded video; the request comes when it is earned.
  bool byVideo = false;
};

class TransitionRequestersByButton : public test::ScreenFixture, public ::testing::WithParamInterface<RequesterCase> {
 protected:
  /// Levels 1 to 3 exist; level 2 is being played, level 3 is the furthest reached.
  void Stand(From from) {
    switch (from) {
      case From::Home:
        SetProgress(3, 2, {1, 2});
        break;
      case From::LevelSelect:
        SetProgress(3, 2, {1, 2});
        HomeUI::Instance()->PressedLevelsBtn();
        break;
      case From::Won:
        SetProgress(3, 2, {1});
        Build(2);
        EndgameUI::Instance()->OnStart();  // LevelPlay is 3 from here
        break;
      case From::Lost:
        SetProgress(3, 2, {1});
        Build(2);
        LoseGameUI::Instance()->OnStart();
        break;
      case From::Playing:
        SetProgress(3, 2, {1});
        Build(2);
        // Every in-level requester ends a skin trial before it asks.
        TheManager().SetStateCharacter(2, true);
        break;
    }
  }
  /// Taps the requester's button; one that asks for a video gets it and earns it.
  void PressRequester(const RequesterCase& c) {
    if (!c.byVideo) {
      Tap(c.button);
      return;
    }
    videos_.Ready();
    Frames(1);
    Tap(c.button);
    Frames(1);
    ASSERT_TRUE(videos_.Earn());
    Frames(1);
  }
};

// The same table pressed through the buttons themselves, checking the two fields each
// requester sets and the screens it lands on, the level select included.
TEST_P(TransitionRequestersByButton, EachRequesterSetsItsKindAndBuildAndLandsOnItsScreen) {
  const RequesterCase& c = GetParam();
  StartGame(3);
  Stand(c.from);
  TransitionUI& transition = *TransitionUI::Instance();
  transition.createNewLevel = !c.build;  // the requester must set it, whatever it was
  const int buildsBefore = TheManager().BuildCount();
  PressRequester(c);
  EXPECT_TRUE(transition.gameObject().ActiveSelf());
  EXPECT_EQ(transition.eTypeTransition, c.kind);
  EXPECT_EQ(transition.createNewLevel, c.build);
  EXPECT_EQ(Progress().LevelPlay(), c.levelPlayAfterPress);
  if (c.from == From::Playing) {
    EXPECT_FALSE(TheManager().isTry) << "the skin trial ends before the request";
  }

  RunFor(0.7);
  EXPECT_FALSE(transition.gameObject().ActiveSelf());
  EXPECT_EQ(transition.eTypeTransition, Kind::None);
  EXPECT_EQ(transition.createNewLevel, c.build);  // kept after the end
  for (const char* screen : c.shownAfter) EXPECT_TRUE(Shown(screen)) << screen;
  for (const char* screen : c.hiddenAfter) EXPECT_FALSE(Shown(screen)) << screen;
  // Torn down in every case, built again only when asked for, at the level to play.
  EXPECT_EQ(TheManager().BuildCount() - buildsBefore, c.build ? 1 : 0);
  EXPECT_EQ(TheManager().BuiltLevel(), c.build ? c.levelPlayAfterPress : 0);
  if (c.label != nullptr) {
    const bool playing = std::find(c.shownAfter.begin(), c.shownAfter.end(), std::string("IngamePanel")) !=
                         c.shownAfter.end();
    const platform::TextLabel* label = playing ? IngameUI::Instance()->levelTxt : HomeUI::Instance()->levelTxt;
    EXPECT_EQ(label->Text(), c.label);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransitionRequestersByButton,
    ::testing::Values(
        RequesterCase{"HomePlay", From::Home, "HomePanel/PlayButton", true, Kind::LevelToIngame, 3,
                      {"IngamePanel"}, {"HomePanel", "HomeTitle", "LevelPanel"}, "Level 3"},
        RequesterCase{"LevelButton", From::LevelSelect, "LevelPanel/Content/Page0/Level1", true, Kind::LevelToIngame, 1,
                      {"IngamePanel"}, {"LevelPanel", "HomePanel"}, "Level 1"},
        RequesterCase{"ResultNext", From::Won, "EndGamePanel/NextButton", true, Kind::EndGameToIngame, 3,
                      {"IngamePanel"}, {"EndGamePanel"}, "Level 3"},
        RequesterCase{"ResultReplay", From::Won, "EndGamePanel/ReplayButton", true, Kind::EndGameToIngame, 2,
                      {"IngamePanel"}, {"EndGamePanel"}, "Level 2"},
        RequesterCase{"ResultHome", From::Won, "EndGamePanel/HomeButton", false, Kind::EndGameToHome, 3,
                      {"LevelPanel"}, {"EndGamePanel", "IngamePanel", "HomePanel"}, "Level 3"},
        RequesterCase{"LostRestart", From::Lost, "LosePanel/RestartButton", true, Kind::EndGameToIngame, 2,
                      {"IngamePanel"}, {"LosePanel"}, "Level 2"},
        RequesterCase{"LostMenu", From::Lost, "LosePanel/MenuButton", false, Kind::EndGameToHome, 2,
                      {"LevelPanel"}, {"LosePanel", "IngamePanel", "HomePanel"}, "Level 3"},
        RequesterCase{"IngameHome", From::Playing, "IngamePanel/HomeButton", false, Kind::IngameToHome, 2,
                      {"HomePanel", "HomeTitle", "HomeBackground"}, {"IngamePanel", "LevelBackground"}, "Level 3"},
        // Kind None keeps the label the build wrote.
        RequesterCase{"IngameRestart", From::Playing, "IngamePanel/RestartButton", true, Kind::None, 2,
                      {"IngamePanel"}, {"HomePanel"}, "LEVEL 2"},
        RequesterCase{"IngameSkip", From::Playing, "IngamePanel/SkipButton", true, Kind::None, 3, {"IngamePanel"},
                      {"HomePanel"}, "LEVEL 3", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class TransitionTest : public test::ScreenFixture {};

TEST_F(TransitionTest, ResultHomeOpensTheLevelSelectOverTheLevelBackgroundOnThePageOfTheNextLevel) {
  StartGame(3);
  SetProgress(3, 2, {1});
  Build(2);
  EndgameUI::Instance()->OnStart();
  EndgameUI::Instance()->PressedHomeBtn();
  RunFor(0.7);
  EXPECT_TRUE(Shown("LevelBackground"));
  EXPECT_FALSE(Shown("HomeBackground"));
  EXPECT_EQ(LevelUI::Instance()->levels[2]->eStateLevelChild, LevelChild::State::Unlock);
  EXPECT_EQ(LevelUI::Instance()->levels[1]->eStateLevelChild, LevelChild::State::UnlocWith3Star);
  EXPECT_EQ(HomeUI::Instance()->levelTxt->Text(), "Level 3");
}

}  // namespace
}  // namespace tandem
