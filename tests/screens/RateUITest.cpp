/*
 * Drives the rating popup and the notice popup through their buttons and checks what comes out:
 * analytics events, the saved rating, opened addresses and log warnings. Closing plays a short
 * pop-out, so the tests run 0.25 s after the press before they look at the result. The
 * parameterized part wins a level through EndgameUI and checks whether the result panel brings the
 * rating popup up.
 */
#include "screens/RateUI.h"

#include <gtest/gtest.h>

#include "platform/storage/PreferenceStore.h"
#include "progress/GameplayVariables.h"
#include "screens/EndgameUI.h"
#include "screens/NoticeUI.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

// Both popups are expected to open this same address.
constexpr const char* kStoreUrl = "market://details?id=com.tandem.game";

class RateUITest : public test::ScreenFixture {
 protected:
  RateUI& Rate() { return *RateUI::Instance(); }
  // One entry per star in row order, so a choice of three reads as true, true, true, false, false.
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (auto* star : Rate().stars) lit.push_back(star->ActiveSelf());
    return lit;
  }
  // A key that was never written reads as 0, the same as not rated.
  int StoredRate() { return runtime_.Prefs().GetInt(GameplayVariables::haveRate).value_or(0); }
};

TEST_F(RateUITest, RatingWithoutTouchingTheStarsReportsFiveAndOpensTheStorePage) {
  StartGame();
  Rate().OnStart();
  EXPECT_EQ(Lit(), std::vector<bool>(5, true));
  Tap("RatePanel/Box/RateButton");
  EXPECT_TRUE(Rate().gameObject().ActiveSelf());
  EXPECT_TRUE(analytics_.Calls().empty());  // nothing until the pop-out ends
  RunFor(0.25);
  EXPECT_FALSE(Rate().gameObject().ActiveSelf());
  EXPECT_EQ(analytics_.Calls(), (std::vector<std::string>{"event Rate_5"}));
  // The live value and the stored one are checked apart, since either could be set without the
  // other.
  EXPECT_EQ(Progress().Rate(), 1);
  EXPECT_EQ(StoredRate(), 1);
  EXPECT_EQ(opened_, (std::vector<std::string>{kStoreUrl}));
}

TEST_F(RateUITest, TheChosenStarsAreLitAndReported) {
  StartGame();
  Rate().OnStart();
  Tap("RatePanel/Box/Star3");
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
  // The choices go down, up and down again (3, 2, 5, 1), so each must replace the one before
  // instead of adding to it; only the last is reported.
  Tap("RatePanel/Box/Star2");
  Tap("RatePanel/Box/Star5");
  EXPECT_EQ(Lit(), std::vector<bool>(5, true));
  Tap("RatePanel/Box/Star1");
  Rate().PressedRate();
  RunFor(0.25);
  // One star still goes to the store page.
  EXPECT_EQ(analytics_.Calls(), (std::vector<std::string>{"event Rate_1"}));
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(RateUITest, LaterClosesWithoutRating) {
  StartGame();
  Rate().OnStart();
  Tap("RatePanel/Box/LaterButton");
  RunFor(0.25);
  EXPECT_FALSE(Rate().gameObject().ActiveSelf());
  EXPECT_EQ(Progress().Rate(), 0);
  EXPECT_TRUE(analytics_.Calls().empty());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(RateUITest, RatingWhereNothingOpensAddressesIsStillRecorded) {
  StartGame();
  // Has to follow StartGame, which installs the handler that records addresses.
  runtime_.App().SetUrlHandler(nullptr);
  Rate().OnStart();
  Rate().PressedRate();
  RunFor(0.25);
  EXPECT_EQ(Progress().Rate(), 1);
  EXPECT_EQ(analytics_.Calls(), (std::vector<std::string>{"event Rate_5"}));
  EXPECT_EQ(warnings_, (std::vector<std::string>{"Unable to open URL, invalid OS"}));
  EXPECT_FALSE(Rate().gameObject().ActiveSelf());
}

// One win and the state it happens in; the name becomes the suffix of the test's name.
struct RatePointCase {
  const char* name;
  int won;    // the level just won
  int best;   // furthest level before the win
  int rated;  // Rate before the win
  bool offered;
};

class RatePoints : public RateUITest, public ::testing::WithParamInterface<RatePointCase> {};

TEST_P(RatePoints, TheResultPanelOffersTheRatingAfterLevelsFiveAndFifteenUntilRated) {
  const RatePointCase& c = GetParam();
  StartGame();
  // Progress is set to its state before the win, ahead of OnStart, which decides on the offer.
  SetProgress(c.best, c.won);
  Progress().rate = c.rated;
  EndgameUI::Instance()->OnStart();
  EXPECT_EQ(Rate().gameObject().ActiveSelf(), c.offered);
}

// For an unrated player, winning level 5 brings the offer while the furthest level is 5 or 6, and
// no longer at 7, when 6 has been won. With a rating of 1 it stays away even at 5.
INSTANTIATE_TEST_SUITE_P(
    Wins, RatePoints,
    ::testing::Values(RatePointCase{"FirstWinOfFive", 5, 5, 0, true},
                      // Put off, then level 5 won again from the level select before 6 is won.
                      RatePointCase{"FiveAgainWhileSixIsFurthest", 5, 6, 0, true},
                      RatePointCase{"FiveAgainAfterSixWasWon", 5, 7, 0, false},
                      RatePointCase{"FirstWinOfFifteen", 15, 15, 0, true},
                      RatePointCase{"FiveWhenRated", 5, 5, 1, false},
                      RatePointCase{"Four", 4, 4, 0, false},
                      RatePointCase{"Six", 6, 6, 0, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class NoticeUITest : public test::ScreenFixture {
 protected:
  NoticeUI& Notice() { return *NoticeUI::Instance(); }
};

TEST_F(NoticeUITest, StoreButtonClosesAndOpensTheStorePageWithoutRating) {
  StartGame();
  Notice().OnStart();
  Tap("NoticePanel/Box/StoreButton");
  RunFor(0.25);
  EXPECT_FALSE(Notice().gameObject().ActiveSelf());
  EXPECT_EQ(opened_, (std::vector<std::string>{kStoreUrl}));
  // The same address is opened as for a rating, but the rating stays 0 and no event is sent, so
  // the player can still be asked later.
  EXPECT_EQ(Progress().Rate(), 0);
  EXPECT_TRUE(analytics_.Calls().empty());
}

TEST_F(NoticeUITest, CloseButtonOnlyCloses) {
  StartGame();
  Notice().OnStart();
  Tap("NoticePanel/Box/CloseButton");
  RunFor(0.25);
  EXPECT_FALSE(Notice().gameObject().ActiveSelf());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(NoticeUITest, PlayFromHomePastTheLastLevelOpensTheNoticeAndStaysHome) {
  // Three levels exist and the level to play is 4, so Play has nothing to build: the notice opens,
  // no transition starts and the level to play stays 4.
  StartGame(3);
  SetProgress(4, 4, {1, 2, 3});
  Tap("HomePanel/PlayButton");
  EXPECT_TRUE(Notice().gameObject().ActiveSelf());
  EXPECT_TRUE(Shown("HomePanel"));
  EXPECT_FALSE(Shown("TransitionPanel"));
  EXPECT_EQ(Progress().LevelPlay(), 4);
}

}  // namespace
}  // namespace tandem
