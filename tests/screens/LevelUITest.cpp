#include "screens/LevelUI.h"

#include <gtest/gtest.h>

#include "level/Manager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/scene/Renderer.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/LevelChild.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

using State = LevelChild::State;

class LevelUITest : public test::ScreenFixture {
 protected:
  LevelUI& Levels() { return *LevelUI::Instance(); }
  // Levels count from 1 and the vector from 0, so level must be at least 1; a 0 would become a
  // huge index in the cast.
  LevelChild& Button(int level) { return *Levels().levels[static_cast<std::size_t>(level - 1)]; }
  float ContentX() { return Levels().content->AnchoredPosition().x; }
  bool NextShown() { return Levels().nextBtn->ActiveSelf(); }
  bool PrevShown() { return Levels().prevBtn->ActiveSelf(); }
};

// One row of the table: best, play and won go into SetProgress, and the rest is the screen
// expected from them. firstStates runs from level 1 upwards, and levels beyond its end are
// expected to be locked.
struct OpenCase {
  const char* name;
  int best;
  int play;
  std::vector<std::int32_t> won;
  std::vector<State> firstStates;
  int page;
};

class LevelUIOpens : public LevelUITest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LevelUIOpens, GivesReachedLevelsTheirLookAndOpensOnThePageOfTheLevelToPlay) {
  const OpenCase& c = GetParam();
  StartGame();
  SetProgress(c.best, c.play, c.won);
  ASSERT_FALSE(Levels().gameObject().ActiveSelf());  // found through the registry while hidden
  Levels().OnStart();
  EXPECT_TRUE(Levels().gameObject().ActiveSelf());
  ASSERT_EQ(Levels().levels.size(), 40u);
  for (std::size_t i = 0; i < c.firstStates.size(); ++i)
    EXPECT_EQ(Levels().levels[i]->eStateLevelChild, c.firstStates[i]) << "level " << i + 1;
  // The tail starts where the list ends, so a row with one state checks levels 2 to 40 as locked.
  for (std::size_t i = c.firstStates.size(); i < 40; ++i)
    EXPECT_EQ(Levels().levels[i]->eStateLevelChild, State::Lock) << "level " << i + 1;
  EXPECT_EQ(Levels().currentIndex, c.page);
  // Pages lie 2000 units apart and the content moves left, so page 3 rests at -6000. No frame has
  // run since OnStart, so the screen must open in place instead of sliding there.
  EXPECT_FLOAT_EQ(ContentX(), static_cast<float>(c.page) * -2000.0f);
  EXPECT_EQ(NextShown(), c.page != 3);
  EXPECT_EQ(PrevShown(), c.page != 0);
}

constexpr State k3 = State::UnlocWith3Star, k1 = State::UnlockWith1Star, kOpen = State::Unlock;

// The rows expect ten levels to a page, so the page is (play - 1) / 10: 10 gives 0, 11 gives 1, 31
// gives 3, and 45 would give 4 but is held at 3. A level in won has three stars, one below best
// but missing from won has one star, and best itself is open. With best 8 and levels 1 to 6 won,
// level 7 therefore shows one star.
INSTANTIATE_TEST_SUITE_P(
    Progress, LevelUIOpens,
    ::testing::Values(OpenCase{"Fresh", 1, 1, {}, {kOpen}, 0},
                      OpenCase{"SevenSkipped", 8, 8, {1, 2, 3, 4, 5, 6}, {k3, k3, k3, k3, k3, k3, k1, kOpen}, 0},
                      OpenCase{"Play10", 10, 10, {}, {k1, k1, k1, k1, k1, k1, k1, k1, k1, kOpen}, 0},
                      OpenCase{"Play11", 11, 11, {}, {k1, k1, k1, k1, k1, k1, k1, k1, k1, k1, kOpen}, 1},
                      OpenCase{"ReplayOfAnEarlyLevel", 12, 3, {3}, {k1, k1, k3, k1, k1, k1, k1, k1, k1, k1, k1, kOpen}, 0},
                      OpenCase{"Play31", 2, 31, {1}, {k3, kOpen}, 3},
                      // Past the last page the last page is the nearest there is.
                      OpenCase{"Play45", 2, 45, {}, {k1, kOpen}, 3}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LevelUITest, LooksFollowTheStatesAndOnlyOpenLevelsCanBePressed) {
  StartGame();
  SetProgress(8, 8, {1, 2, 3, 4, 5, 6});
  Levels().OnStart();
  auto shown = [](platform::GameObject* o) { return o->ActiveSelf(); };
  auto starsShown = [&](int level) {
    std::vector<bool> s;
    for (auto* star : Button(level).stars) s.push_back(shown(star));
    return s;
  };
  EXPECT_EQ(starsShown(1), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(starsShown(7), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(starsShown(8), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(shown(Button(8).levelObj));
  EXPECT_FALSE(shown(Button(8).lockObj));
  EXPECT_TRUE(Button(8).button->Interactable());
  EXPECT_TRUE(shown(Button(9).lockObj));
  EXPECT_FALSE(shown(Button(9).levelObj));
  EXPECT_EQ(starsShown(9), (std::vector<bool>{false, false, false}));

  // Level 9 is locked, so the press must leave the overlay closed and the level to play at 8.
  Tap("LevelPanel/Content/Page0/Level9");
  EXPECT_FALSE(TransitionUI::Instance()->gameObject().ActiveSelf());
  EXPECT_EQ(Progress().LevelPlay(), 8);
}

TEST_F(LevelUITest, PagesSlideLinearlyWithBothArrowsHiddenMeanwhile) {
  StartGame();
  Levels().OnStart();
  EXPECT_EQ(Levels().pageTxt->Text(), "1 / 4");
  Tap("LevelPanel/NextButton");
  // The index and the page label change at the press, ahead of the content, which reaches the page
  // only when the slide ends.
  EXPECT_EQ(Levels().currentIndex, 1);
  EXPECT_EQ(Levels().pageTxt->Text(), "2 / 4");
  EXPECT_FALSE(NextShown());
  EXPECT_FALSE(PrevShown());
  Frames(6);  // half the 0.2 s slide
  EXPECT_NEAR(ContentX(), -1000.0f, 1.0f);
  EXPECT_FALSE(NextShown() || PrevShown());
  // The slide lasts 12 frames at 60 a second, so 6 + 7 leaves one frame to spare against rounding.
  Frames(7);
  EXPECT_FLOAT_EQ(ContentX(), -2000.0f);
  EXPECT_TRUE(NextShown());
  EXPECT_TRUE(PrevShown());

  Tap("LevelPanel/PrevButton");
  EXPECT_FALSE(NextShown() || PrevShown());
  Frames(13);
  EXPECT_FLOAT_EQ(ContentX(), 0.0f);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(PrevShown());

  for (int page = 1; page <= 3; ++page) {
    Levels().PressedNextBtn();
    // Each slide is given time to finish before the next press, so the content ends at rest on 3 *
    // -2000.
    Frames(13);
  }
  EXPECT_FLOAT_EQ(ContentX(), -6000.0f);
  EXPECT_FALSE(NextShown());
  Levels().PressedNextBtn();  // a key press past the end asks for a page that is not there
  EXPECT_EQ(Levels().currentIndex, 3);
  EXPECT_TRUE(PrevShown());
}

// Fault pinned: reopening during a slide let the slide carry the content off the page
// the screen had just opened on.
TEST_F(LevelUITest, ReopeningDuringASlideStaysOnThePageOfTheLevelToPlay) {
  StartGame();
  Levels().OnStart();
  Levels().PressedNextBtn();
  // Three of the slide's 12 frames have run towards page 1 when the screen opens again on page 0.
  // The 20 frames after that outlast the old slide, so any leftover movement would show in the
  // content position.
  Frames(3);
  Levels().OnStart();
  Frames(20);
  EXPECT_FLOAT_EQ(ContentX(), 0.0f);
  EXPECT_EQ(Levels().currentIndex, 0);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(PrevShown());
}

TEST_F(LevelUITest, ALevelButtonPlaysThatLevelAndOnePastTheLastIsIgnored) {
  StartGame(3);
  SetProgress(4, 4, {1, 2, 3});
  Levels().OnStart();
  Levels().PressedLevelBtn(4);  // open on screen, but there is no fourth level
  // LevelPlay was 4 before the press too, so it is the closed overlay below that shows the press
  // was ignored.
  EXPECT_EQ(Progress().LevelPlay(), 4);
  EXPECT_FALSE(TransitionUI::Instance()->gameObject().ActiveSelf());

  Tap("LevelPanel/Content/Page0/Level2");
  EXPECT_EQ(Progress().LevelPlay(), 2);
  // Playing an earlier level moves the level to play but must not pull back the furthest one.
  EXPECT_EQ(Progress().BestLevel(), 4);
  RunFor(0.7);
  EXPECT_FALSE(Levels().gameObject().ActiveSelf());
  EXPECT_TRUE(UIManager::instance->ingamePanel->ActiveSelf());
  // The level's object has a space in its name, unlike the button Level2, so the button cannot
  // satisfy this lookup.
  EXPECT_NE(runtime_.Find("Level 2"), nullptr);
}

TEST_F(LevelUITest, BackReturnsToTheHomeScreenAndItsBackground) {
  StartGame();
  Build(1);  // the level background is up, as after a result panel's home button
  Levels().OnStart();
  Tap("LevelPanel/BackButton");
  EXPECT_FALSE(Levels().gameObject().ActiveSelf());
  EXPECT_TRUE(UIManager::instance->homePanel->ActiveSelf());
  // The panel and homeObj are separate objects and the two backgrounds swap as a pair, so each is
  // checked by itself.
  EXPECT_TRUE(UIManager::instance->homeObj->ActiveSelf());
  EXPECT_TRUE(TheManager().homeBG->ActiveSelf());
  EXPECT_FALSE(TheManager().ingameBG->gameObject().ActiveSelf());
}

TEST_F(LevelUITest, HomeScreenButtonOpensTheLevelSelectInItsPlace) {
  StartGame();
  ASSERT_TRUE(UIManager::instance->homePanel->ActiveSelf());
  // No frame runs after the tap, so the screens must change places within the press itself.
  Tap("HomePanel/LevelsButton");
  EXPECT_TRUE(Levels().gameObject().ActiveSelf());
  EXPECT_FALSE(UIManager::instance->homePanel->ActiveSelf());
  EXPECT_FALSE(UIManager::instance->homeObj->ActiveSelf());
}

}  // namespace
}  // namespace tandem
