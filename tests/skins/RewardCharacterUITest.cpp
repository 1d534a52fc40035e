/*
 * Opens the skin reward popup in a headless level and checks when its decline button appears and
 * what each of its two ways out leaves behind. Level 1 is built before any case runs, because the
 * last checks read the skins worn by the two characters. The cases call the popup's handlers
 * directly and read the result from scene objects, progress and stored preferences.
 */
#include "skins/RewardCharacterUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/PlayerController.h"
#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class RewardPopup : public test::GameFixture {
 protected:
  void SetUp() override {
    Start({test::LevelSketch().Floor().Build()});
    Build();
  }
  RewardCharacterUI& Popup() { return *RewardCharacterUI::Instance(); }
  // Returns one flag per skin in list order, so comparing the whole list also catches a second
  // graphic left on.
  static std::vector<bool> Worn(const PlayerController& p) {
    std::vector<bool> shown;
    for (const auto& skin : p.Skins()) shown.push_back(skin.graphic->ActiveSelf());
    return shown;
  }
};

TEST_F(RewardPopup, ShowsTheSkinAndOffersNoThanksOnlyAfterThreeSeconds) {
  Popup().OnStart(2);
  ASSERT_EQ(Popup().characterReward.size(), 2u);
  EXPECT_TRUE(Popup().gameObject().ActiveSelf());
  EXPECT_FALSE(Popup().characterReward[0]->ActiveSelf());
  EXPECT_TRUE(Popup().characterReward[1]->ActiveSelf());
  EXPECT_FALSE(Popup().noThankBtn->ActiveSelf());
  // That is 174 frames at 60 a second; the 12 added below reach 186, so the two checks sit on
  // either side of frame 180.
  RunFor(2.9);
  EXPECT_FALSE(Popup().noThankBtn->ActiveSelf());
  RunFor(0.2);
  EXPECT_TRUE(Popup().noThankBtn->ActiveSelf());
}

TEST_F(RewardPopup, WearingMakesItTheSkinInUseAndDecliningKeepsTheOldOne) {
  Popup().OnStart(1);
  Popup().PressedBackBtn();
  EXPECT_FALSE(Popup().gameObject().ActiveSelf());
  EXPECT_EQ(GameController::instance->SkinUsing(), 0);

  TheManager().SetStateCharacter(2, true);  // a trial running when the popup opens
  Popup().OnStart(1);
  Popup().PressedUseBtn();
  EXPECT_FALSE(Popup().gameObject().ActiveSelf());
  EXPECT_EQ(GameController::instance->SkinUsing(), 1);
  EXPECT_EQ(runtime_.Prefs().GetInt(GameplayVariables::skinUsing, 0), 1);
  EXPECT_FALSE(TheManager().isTry);
  EXPECT_EQ(Worn(P1()), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Worn(P2()), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace tandem
