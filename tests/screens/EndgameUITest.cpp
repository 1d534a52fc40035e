#include "screens/EndgameUI.h"

#include <gtest/gtest.h>

#include "platform/storage/PreferenceStore.h"
#include "progress/GameplayVariables.h"
#include "screens/NoticeUI.h"
#include "screens/TransitionUI.h"
#include "skins/RewardCharacterUI.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

class EndgameUITest : public test::ScreenFixture {
 protected:
  EndgameUI& Result() { return *EndgameUI::Instance(); }
};

struct SkinCase {
  const char* name;
  int won;
  std::vector<std::int32_t> skinsBefore;
  std::vector<std::int32_t> skinsAfter;
  bool announced;
};

class EndgameSkin : public EndgameUITest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(EndgameSkin, SkinOneComesWithTheFirstWinOfLevelTenOrLater) {
  const SkinCase& c = GetParam();
  StartGame();
  SetProgress(c.won, c.won);
  // Set in memory without saving, which lets the test tell whether OnStart wrote the list.
  Progress().skinUnlock = c.skinsBefore;
  Result().OnStart();
  EXPECT_EQ(Progress().skinUnlock, c.skinsAfter);
  // Without a grant nothing is saved, so the stored list loads empty even in the case where skin 1
  // is already owned. With a grant the whole list is stored, the new skin last: {2} becomes {2,
  // 1}.
  EXPECT_EQ(Progress().LoadIntList(GameplayVariables::skinUnlock), c.announced ? c.skinsAfter : std::vector<std::int32_t>{});
  EXPECT_EQ(RewardCharacterUI::Instance()->gameObject().ActiveSelf(), c.announced);
}

INSTANTIATE_TEST_SUITE_P(Wins, EndgameSkin,
                         ::testing::Values(SkinCase{"Nine", 9, {}, {}, false}, SkinCase{"Ten", 10, {}, {1}, true},
                                           // Levels 10 and 11 skipped: the win of 12 grants it.
                                           SkinCase{"TwelveAfterSkips", 12, {2}, {2, 1}, true},
                                           SkinCase{"ElevenWhenOwned", 11, {1}, {1}, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EndgameUITest, TheNewSkinIsAnnouncedOnceNotAgainAtTheNextWin) {
  StartGame();
  SetProgress(10, 10);
  Result().OnStart();
  platform::GameObject& popup = RewardCharacterUI::Instance()->gameObject();
  ASSERT_TRUE(popup.ActiveSelf());
  // Hidden by hand, so a second announcement would show up as the popup being active again.
  popup.SetActive(false);
  Result().OnStart();  // level 11 won
  EXPECT_FALSE(popup.ActiveSelf());
}

TEST_F(EndgameUITest, BannerReportsAndOpensTheCompanionPageAndTheResultStays) {
  StartGame();
  Build(1);
  Result().OnStart();
  // Drops what OnStart reported, leaving the tap's own event to be compared.
  analytics_.Clear();
  Tap("EndGamePanel/BannerButton");
  EXPECT_EQ(analytics_.Calls(), (std::vector<std::string>{"event Cross_Promotion"}));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], Result().bannerUrl);
  EXPECT_FALSE(Result().bannerUrl.empty());
  EXPECT_TRUE(Result().gameObject().ActiveSelf());
  EXPECT_FALSE(Shown("TransitionPanel"));
}

TEST_F(EndgameUITest, NextAfterTheLastLevelOpensTheNoticeAndMovesNothing) {
  StartGame(2);
  Build(2);
  Result().OnStart();
  // The win of level 2 moves the level to 3 although this game has two levels; the next button has
  // to cope with that number.
  ASSERT_EQ(Progress().LevelPlay(), 3);
  Tap("EndGamePanel/NextButton");
  EXPECT_TRUE(NoticeUI::Instance()->gameObject().ActiveSelf());
  EXPECT_FALSE(Shown("TransitionPanel"));
  EXPECT_EQ(Progress().LevelPlay(), 3);
  // Replay still plays the last level.
  Tap("EndGamePanel/ReplayButton");
  // The replay takes time to build the level, and sets the level back from 3 to 2.
  RunFor(0.7);
  EXPECT_EQ(Progress().LevelPlay(), 2);
  EXPECT_NE(runtime_.Find("Level 2"), nullptr);
}

}  // namespace
}  // namespace tandem
