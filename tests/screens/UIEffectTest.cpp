/*
 * Checks how a held button shrinks and recovers, both through pointer events on home panel buttons
 * and by calling the effect's handler directly. Every test runs StartGame first, because the panel
 * objects and the shared instance are used right after it. The click sound is counted apart from
 * the scale, so muting can be seen to silence the press without stopping the shrink.
 */
#include "screens/UIEffect.h"

#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

class UIEffectTest : public test::ScreenFixture {};

struct ScaleCase {
  platform::Vector3 authored;
  platform::Vector3 held;
};

class UIEffectScales : public UIEffectTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UIEffectScales, AHeldButtonShrinksToNinetyPercentOfItsOwnScaleAndComesBack) {
  StartGame();
  platform::GameObject& play = At("HomePanel/PlayButton");
  // Set before the press, so the shrink has to work from this scale: an x of 2.0 must become 1.8,
  // not 0.9.
  play.transform().SetLocalScale(GetParam().authored);
  platform::Button& button = ButtonAt("HomePanel/PlayButton");
  button.PointerDown();
  const platform::Vector3 held = play.transform().LocalScale();
  EXPECT_FLOAT_EQ(held.x, GetParam().held.x);
  EXPECT_FLOAT_EQ(held.y, GetParam().held.y);
  EXPECT_FLOAT_EQ(held.z, GetParam().held.z);
  button.PointerUp(false);  // slid off: no click, but the scale comes back
  const platform::Vector3 back = play.transform().LocalScale();
  EXPECT_FLOAT_EQ(back.x, GetParam().authored.x);
  EXPECT_FLOAT_EQ(back.y, GetParam().authored.y);
  EXPECT_FLOAT_EQ(back.z, GetParam().authored.z);
}

INSTANTIATE_TEST_SUITE_P(Authored, UIEffectScales,
                         ::testing::Values(ScaleCase{{1.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.9f}},
                                           ScaleCase{{2.0f, 1.0f, 1.0f}, {1.8f, 0.9f, 0.9f}}));

TEST_F(UIEffectTest, TwoFingersShrinkTwiceAndTwoReleasesRestore) {
  StartGame();
  platform::GameObject& visual = At("HomePanel/SettingsButton");
  platform::Button& button = ButtonAt("HomePanel/SettingsButton");
  button.PointerDown();
  button.PointerDown();
  // The presses multiply: 1.0 to 0.9 to 0.81. Two releases must follow to get back to 1.0, within
  // rounding.
  EXPECT_NEAR(visual.transform().LocalScale().x, 0.81f, 1e-6f);
  button.PointerUp(false);
  button.PointerUp(false);
  EXPECT_NEAR(visual.transform().LocalScale().x, 1.0f, 1e-6f);
}

TEST_F(UIEffectTest, ThePressClicksOnlyWhileSoundEffectsAreOn) {
  StartGame();
  const int before = Played("btnClick");
  UIEffect::instance->OnPointDownBtn(At("HomePanel/PlayButton"));
  EXPECT_EQ(Played("btnClick"), before + 1);
  Progress().SetSoundFx(false);
  // A different button is needed here, since PlayButton was pressed above and never released; a
  // second press there would give 0.81.
  platform::GameObject& visual = At("HomePanel/ShopButton");
  UIEffect::instance->OnPointDownBtn(visual);
  EXPECT_EQ(Played("btnClick"), before + 1);
  EXPECT_FLOAT_EQ(visual.transform().LocalScale().x, 0.9f);
}

TEST_F(UIEffectTest, TheFirstInstanceStaysWhenAnotherIsCreated) {
  StartGame();
  UIEffect* first = UIEffect::instance;
  ASSERT_NE(first, nullptr);
  runtime_.CreateGameObject("Second").AddComponent<UIEffect>();
  EXPECT_EQ(UIEffect::instance, first);
}

}  // namespace
}  // namespace tandem
