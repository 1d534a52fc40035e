#include "screens/HomeUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Manager.h"
#include "platform/PreferenceStore.h"
#include "platform/TextLabel.h"
#include "progress/GameplayVariables.h"
#include "progress/IntListCodec.h"
#include "screens/ScreenFixture.h"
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
