#include "screens/TransitionUI.h"

#include <gtest/gtest.h>

#include <functional>

#include "level/Manager.h"
#include "platform/Renderer.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "platform/TextLabel.h"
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
        break;
    }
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
  Tap(c.button);
  EXPECT_TRUE(transition.gameObject().ActiveSelf());
  EXPECT_EQ(transition.eTypeTransition, c.kind);
  EXPECT_EQ(transition.createNewLevel, c.build);
  EXPECT_EQ(Progress().LevelPlay(), c.levelPlayAfterPress);

  RunFor(0.7);
  EXPECT_FALSE(transition.gameObject().ActiveSelf());
  EXPECT_EQ(transition.eTypeTransition, Kind::None);
  EXPECT_EQ(transition.createNewLevel, c.build);  // kept after the end
  for (const char* screen : c.shownAfter) EXPECT_TRUE(Shown(screen)) << screen;
  for (const char* screen : c.hiddenAfter) EXPECT_FALSE(Shown(screen)) << screen;
  const std::string built = "Level " + std::to_string(c.levelPlayAfterPress);
  EXPECT_EQ(runtime_.Find(built) != nullptr, c.build) << built;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransitionRequestersByButton,
    ::testing::Values(
        RequesterCase{"HomePlay", From::Home, "HomePanel/PlayButton", true, Kind::LevelToIngame, 3,
                      {"IngamePanel"}, {"HomePanel", "HomeTitle", "LevelPanel"}},
        RequesterCase{"LevelButton", From::LevelSelect, "LevelPanel/Content/Page0/Level1", true, Kind::LevelToIngame, 1,
                      {"IngamePanel"}, {"LevelPanel", "HomePanel"}},
        RequesterCase{"ResultNext", From::Won, "EndGamePanel/NextButton", true, Kind::EndGameToIngame, 3,
                      {"IngamePanel"}, {"EndGamePanel"}},
        RequesterCase{"ResultReplay", From::Won, "EndGamePanel/ReplayButton", true, Kind::EndGameToIngame, 2,
                      {"IngamePanel"}, {"EndGamePanel"}},
        RequesterCase{"ResultHome", From::Won, "EndGamePanel/HomeButton", false, Kind::EndGameToHome, 3,
                      {"LevelPanel"}, {"EndGamePanel", "IngamePanel", "HomePanel"}},
        RequesterCase{"LostRestart", From::Lost, "LosePanel/RestartButton", true, Kind::EndGameToIngame, 2,
                      {"IngamePanel"}, {"LosePanel"}},
        RequesterCase{"LostMenu", From::Lost, "LosePanel/MenuButton", false, Kind::EndGameToHome, 2,
                      {"LevelPanel"}, {"LosePanel", "IngamePanel", "HomePanel"}},
        RequesterCase{"IngameHome", From::Playing, "IngamePanel/HomeButton", false, Kind::IngameToHome, 2,
                      {"HomePanel", "HomeTitle", "HomeBackground"}, {"IngamePanel", "LevelBackground"}},
        RequesterCase{"IngameRestart", From::Playing, "IngamePanel/RestartButton", true, Kind::None, 2,
                      {"IngamePanel"}, {"HomePanel"}}),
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
