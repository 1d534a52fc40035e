/*
 * Checks the skin shop's paging, the buttons of each page and the two ways a skin is earned here:
 * progress past level 10, or a seventh watched video. A case that needs earlier progress sets it
 * before opening the shop, since opening is when the shop looks at it. Video cases press the
 * shop's own button and let the scripted provider decide whether the reward is earned. Results are
 * read from the shop's objects and from the shared GameController and Manager.
 */
#include "skins/ShopUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "characters/PlayerController.h"
#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "screens/HomeUI.h"
#include "services/VideoUI.h"
#include "skins/RewardCharacterUI.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

/// The shop over the home screen, on three plain levels with the scripted videos.
class Shop : public test::GameFixture {
 protected:
  void SetUp() override {
    std::vector<LevelDescription> levels;
    for (int i = 0; i < 3; ++i) levels.push_back(test::LevelSketch().Floor().Build());
    Start(levels);
  }
  ShopUI& TheShop() { return *ShopUI::Instance(); }
  GameController& Progress() { return *GameController::instance; }
  /// Which of use, used, lock, try, left, right are shown.
  std::vector<bool> Buttons() {
    // The order here is the order of every expected list below, so a button added to one has to be
    // added to the others at the same place.
    ShopUI& s = TheShop();
    return {s.useBtn->ActiveSelf(), s.usedBtn->ActiveSelf(), s.lockBtn->ActiveSelf(),
            s.tryBtn->ActiveSelf(), s.leftBtn->ActiveSelf(), s.rightBtn->ActiveSelf()};
  }
  float PageX() { return TheShop().content->AnchoredPosition().x; }
  bool Owns(int skin) {
    const auto& s = Progress().skinUnlock;
    return std::find(s.begin(), s.end(), skin) != s.end();
  }
  /// The try button with a video ready, watched to its end.
  void WatchFromShop() {
    videos_.Ready();
    Frames(1);
    TheShop().PressedWatchAdsBtn();
    Frames(1);
    // A failed ASSERT returns only from this helper, so the calling case would still run its
    // remaining checks.
    ASSERT_TRUE(VideoUI::instance->IsOpen());
    videos_.Earn();
    Frames(2);
  }
};

TEST_F(Shop, ANewUserSeesPageZeroInUseAndOnlyTheRightArrow) {
  TheShop().OnStart();
  EXPECT_TRUE(TheShop().gameObject().ActiveSelf());
  EXPECT_FALSE(HomeUI::Instance()->gameObject().ActiveSelf());
  // The pointer is dereferenced on the next line, so a null has to end the case here.
  ASSERT_NE(HomeUI::Instance()->characterHomeUI, nullptr);
  EXPECT_FALSE(HomeUI::Instance()->characterHomeUI->ActiveSelf());
  EXPECT_EQ(TheShop().CurIndex(), 0);
  EXPECT_EQ(PageX(), 0.0f);
  //                                 use    used   lock   try    left   right
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false, false, true}));
  TheShop().PressedBackBtn();
  EXPECT_FALSE(TheShop().gameObject().ActiveSelf());
  EXPECT_TRUE(HomeUI::Instance()->gameObject().ActiveSelf());
  EXPECT_TRUE(HomeUI::Instance()->characterHomeUI->ActiveSelf());
}

TEST_F(Shop, EachPageShowsTheButtonsOfItsSkin) {
  TheShop().OnStart();
  TheShop().PressedRightBtn();
  // Pages lie 2000 units apart and the content slides left, so page n sits at -2000 times n: -2000
  // for page 1 and -4000 for page 2.
  EXPECT_EQ(PageX(), -2000.0f);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, false, true, true})) << "skin 1 locked";
  TheShop().PressedRightBtn();
  EXPECT_EQ(PageX(), -4000.0f);
  // Page 2 is the last, so the right arrow goes. Its skin is earned by videos, so it offers try
  // where skin 1 showed lock.
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, true, true, false})) << "skin 2 to try";
  EXPECT_EQ(TheShop().videoWatchTxt->Text(), "0/7");
  TheShop().PressedLeftBtn();
  TheShop().PressedLeftBtn();
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false, false, true}));
}

TEST_F(Shop, ProgressPastLevelTenGrantsSkinOneSilentlyAndUsingItIsRemembered) {
  Progress().SetLevelPlay(10);
  TheShop().OnStart();
  EXPECT_FALSE(Owns(1)) << "level 10 itself is not past it";
  // The grant is made on opening, so the shop is closed and opened again around the change from
  // level 10 to 11.
  TheShop().PressedBackBtn();
  Progress().SetLevelPlay(11);
  TheShop().OnStart();
  EXPECT_TRUE(Owns(1));
  // Only presence is checked: the unlock list must have reached the store, whatever its text looks
  // like.
  EXPECT_TRUE(runtime_.Prefs().GetString(GameplayVariables::skinUnlock).has_value());
  EXPECT_FALSE(RewardCharacterUI::Instance()->gameObject().ActiveSelf()) << "no popup";
  TheShop().PressedRightBtn();
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false, true, true}));
  TheShop().PressedUseBtn();
  EXPECT_EQ(Progress().SkinUsing(), 1);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false, true, true}));
  TheShop().PressedBackBtn();
  // Reopening lands on the page of the skin in use, here 1, and not on page 0.
  TheShop().OnStart();
  EXPECT_EQ(TheShop().CurIndex(), 1);
  EXPECT_EQ(PageX(), -2000.0f);
}

TEST_F(Shop, AVideoBeforeTheSeventhPutsSkinTwoOnTrialAndStartsTheLevel) {
  TheShop().OnStart();
  TheShop().PressedRightBtn();
  TheShop().PressedRightBtn();
  WatchFromShop();
  EXPECT_EQ(Progress().WatchAds(), 1);
  EXPECT_TRUE(TheManager().isTry);
  EXPECT_FALSE(TheShop().gameObject().ActiveSelf());
  EXPECT_EQ(TheShop().videoWatchTxt->Text(), "1/7");
  // 180 frames give the level time to start; a trial dropped by that start would fail the last
  // check.
  RunFor(3.0);
  EXPECT_EQ(Progress().LevelPlay(), 1);
  EXPECT_TRUE(TheManager().isTry) << "worn for the level that starts";
}

TEST_F(Shop, TheSeventhVideoUnlocksSkinTwoWithItsPopupOverTheShop) {
  // One short of the goal: the single video below makes the count 7 and so takes the unlock path
  // instead of the trial.
  Progress().SetWatchAds(6);
  TheShop().OnStart();
  TheShop().PressedRightBtn();
  TheShop().PressedRightBtn();
  WatchFromShop();
  EXPECT_EQ(Progress().WatchAds(), 7);
  EXPECT_TRUE(Owns(2));
  EXPECT_FALSE(TheManager().isTry);
  EXPECT_EQ(Progress().SkinUsing(), 0) << "worn, not chosen";
  EXPECT_TRUE(TheShop().gameObject().ActiveSelf()) << "the shop stays open";
  // Skin 2 is now owned but not in use, so use replaces try. Accepting in the popup must then turn
  // it into used while the shop stays open.
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, false, true, false}));
  ASSERT_TRUE(RewardCharacterUI::Instance()->gameObject().ActiveSelf());
  RewardCharacterUI::Instance()->PressedUseBtn();
  EXPECT_EQ(Progress().SkinUsing(), 2);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false, false, true, false}));
}

TEST_F(Shop, AVideoClosedEarlyChangesNothing) {
  TheShop().OnStart();
  TheShop().PressedRightBtn();
  TheShop().PressedRightBtn();
  videos_.Ready();
  Frames(1);
  TheShop().PressedWatchAdsBtn();
  Frames(1);
  // The video ends without Earn, so neither the count nor the trial may change.
  videos_.Close();
  Frames(3);
  EXPECT_EQ(Progress().WatchAds(), 0);
  EXPECT_FALSE(TheManager().isTry);
  EXPECT_TRUE(TheShop().gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tandem
