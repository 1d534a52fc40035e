/*
 * Checks the special offer popup: how it scales in and out, and what a video started from it does
 * to the count, the trial and the skins owned. A video watched to its end adds one and starts a
 * level on trial, while the one that brings the count to seven unlocks skin 2 and opens the reward
 * popup instead. Every case begins with the offer hidden and opens it through OnStart.
 */
#include "skins/SpecialOfferUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "services/VideoUI.h"
#include "skins/RewardCharacterUI.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class SpecialOffer : public test::GameFixture {
 protected:
  void SetUp() override {
    std::vector<LevelDescription> levels;
    for (int i = 0; i < 3; ++i) levels.push_back(test::LevelSketch().Floor().Build());
    Start(levels);
    // Seed 1 opens the offer on the home screen's first frame; start each case closed.
    Offer().gameObject().SetActive(false);
  }
  SpecialOfferUI& Offer() { return *SpecialOfferUI::Instance(); }
  GameController& Progress() { return *GameController::instance; }
  bool Shown() { return Offer().gameObject().ActiveSelf(); }
  float Scale() { return Offer().popup->transform().LocalScale().x; }
  void Watch(bool toTheEnd) {
    videos_.Ready();
    Frames(1);
    Offer().PressedTryBtn();
    Frames(1);
    ASSERT_TRUE(VideoUI::instance->IsOpen());
    toTheEnd ? videos_.Earn() : videos_.Close();
    Frames(2);
  }
};

TEST_F(SpecialOffer, PopsInWithTheCountAndOutBeforeItHides) {
  Progress().SetWatchAds(3);
  Offer().OnStart();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(Offer().watchAdsTxt->Text(), "3/7");
  // 15 frames. Closing is looked at after 6 frames, while it must still be visible, and after 9
  // more, again 15 in all.
  RunFor(0.25);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Offer().PressedBackBtn();
  RunFor(0.1);
  EXPECT_TRUE(Shown()) << "still shown while it shrinks";
  RunFor(0.15);
  EXPECT_FALSE(Shown());
}

TEST_F(SpecialOffer, AWatchedVideoPlaysTheNextLevelInSkinTwoOnTrial) {
  Offer().OnStart();
  Watch(true);
  EXPECT_EQ(Progress().WatchAds(), 1);
  EXPECT_TRUE(TheManager().isTry);
  RunFor(3.0);
  EXPECT_FALSE(Shown());
  // Compared with BestLevel and not a literal, so the check doesn't depend on which level progress
  // has reached.
  EXPECT_EQ(Progress().LevelPlay(), Progress().BestLevel());
  EXPECT_TRUE(TheManager().isTry) << "worn for the level that started";
}

TEST_F(SpecialOffer, TheSeventhVideoUnlocksSkinTwoWithoutATrial) {
  Progress().SetWatchAds(6);
  Offer().OnStart();
  Watch(true);
  const auto& skins = Progress().skinUnlock;
  // The 2 is the skin's index as stored in the unlock list, not a position in that list.
  EXPECT_NE(std::find(skins.begin(), skins.end(), 2), skins.end());
  EXPECT_FALSE(TheManager().isTry);
  EXPECT_TRUE(RewardCharacterUI::Instance()->gameObject().ActiveSelf());
  EXPECT_EQ(Progress().SkinUsing(), 0) << "chosen only from the popup";
}

TEST_F(SpecialOffer, AVideoClosedEarlyLeavesTheOfferOpenAndNothingChanged) {
  Offer().OnStart();
  Watch(false);
  // 60 more frames let a late reward or a closing animation show up before the checks.
  RunFor(1.0);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Progress().WatchAds(), 0);
  EXPECT_FALSE(TheManager().isTry);
}

}  // namespace
}  // namespace tandem
