#include "screens/HomeUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Manager.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameplayVariables.h"
#include "progress/IntListCodec.h"
#include "screens/ScreenFixture.h"
#include "screens/EndgameUI.h"
#include "skins/ShopUI.h"
#include "skins/SpecialOfferUI.h"

namespace tandem {
namespace {

/// The home screen of a later run, with the furthest level, the skin in use and the owned
/// skins stored before the game starts.
class HomeUITest : public test::ScreenFixture {
 protected:
  void StartStored(int best, int skin, const std::vector<std::int32_t>& owned) {
    auto& prefs = runtime_.Prefs();
    prefs.SetInt(GameplayVariables::isFirstPlay, 1);
    prefs.SetInt(GameplayVariables::bestLevel, best);
    prefs.SetInt(GameplayVariables::levelPlay, best);
    prefs.SetInt(GameplayVariables::skinUsing, skin);
    prefs.SetString(GameplayVariables::skinUnlock, IntListCodec::Encode(owned));
    StartGame(3);
  }
  bool OfferShown() { return SpecialOfferUI::Instance()->gameObject().ActiveSelf(); }
};

TEST_F(HomeUITest, TheFirstShowingWritesTheFurthestLevelAndShowsOnlyThePairInTheSkinInUse) {
  StartStored(3, 1, {1, 2});
  EXPECT_EQ(HomeUI::Instance()->levelTxt->Text(), "Level 3");
  for (int skin = 0; skin < 3; ++skin) {
    const std::string s = std::to_string(skin);
    EXPECT_EQ(Shown("HomePanel/HomeCharacters/Home1Skin" + s), skin == 1) << s;
    EXPECT_EQ(Shown("HomePanel/HomeCharacters/Home2Skin" + s), skin == 1) << s;
  }
  EXPECT_FALSE(TheManager().isTry) << "the skin in use is worn for good, not on trial";
}

struct OfferCase {
  const char* name;
  std::vector<std::int32_t> owned;
  bool offered;
};

class HomeOffer : public HomeUITest, public ::testing::WithParamInterface<OfferCase> {};

// The offer is drawn on the home screen's first frame; the seed of these runs makes the
// draw open it, so here only the ownership of the video skin decides.
TEST_P(HomeOffer, TheFirstShowingOffersTheVideoSkinOnlyWhileItIsLocked) {
  StartStored(2, 0, GetParam().owned);
  EXPECT_EQ(OfferShown(), GetParam().offered);
  EXPECT_TRUE(Shown("HomePanel")) << "the offer opens over the home screen";
}

INSTANTIATE_TEST_SUITE_P(Ownership, HomeOffer,
                         ::testing::Values(OfferCase{"NoSkin", {}, true}, OfferCase{"ProgressSkin", {1}, true},
                                           OfferCase{"VideoSkin", {ShopUI::kVideoSkin}, false},
                                           OfferCase{"Both", {1, ShopUI::kVideoSkin}, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

// Fault pinned: after the last level the home screen said "Level 41", a level that does
// not exist; it names the last one, and play still opens the end-of-content notice.
TEST_F(HomeUITest, PastTheLastLevelTheHomeScreenNamesTheLastOne) {
  StartGame(3);
  At("SpecialOfferPanel").SetActive(false);
  for (const auto& [best, label] : std::vector<std::pair<int, std::string>>{{2, "Level 2"}, {3, "Level 3"}, {4, "Level 3"}}) {
    SetProgress(best, best, {1, 2, 3});
    HomeUI::Instance()->OnStart();
    EXPECT_EQ(HomeUI::Instance()->levelTxt->Text(), label) << best;
  }
  // Winning the last level and going home through the level select writes it the same.
  SetProgress(3, 3, {1, 2});
  Build(3);
  EndgameUI::Instance()->OnStart();
  Tap("EndGamePanel/HomeButton");
  RunFor(0.8);
  EXPECT_EQ(Progress().BestLevel(), 4);
  EXPECT_EQ(HomeUI::Instance()->levelTxt->Text(), "Level 3");
  Tap("LevelPanel/BackButton");
  Tap("HomePanel/PlayButton");
  EXPECT_TRUE(Shown("NoticePanel"));
}

}  // namespace
}  // namespace tandem
