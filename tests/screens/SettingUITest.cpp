/*
 * Covers the settings popup: its two sliding switches, its pop-in and pop-out, and the pages
 * opened over it. A press on a switch saves the setting at once, while the knob's picture and the
 * music follow when the slide ends. The tests therefore count frames to look on either side of
 * that moment, and interrupt slides and pop-outs to check that a stale one does no harm. The last
 * part lays the screen out at several window sizes and checks that a page hides the settings'
 * close button beneath it.
 */
#include "screens/SettingUI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundAndAudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Image.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "progress/GameplayVariables.h"
#include "screens/CreditUI.h"
#include "screens/ScreenFixture.h"
#include "platform/sdl/CanvasLayout.h"

namespace tandem {
namespace {

class SettingUITest : public test::ScreenFixture {
 protected:
  SettingUI& Settings() { return *SettingUI::Instance(); }
  // The knob rests at 56 when the switch is on and at -56 when it is off.
  float MusicKnobX() { return Settings().moveMusic->AnchoredPosition().x; }
  float SoundKnobX() { return Settings().moveSound->AnchoredPosition().x; }
  std::string MusicLook() { return Settings().moveBtnMusicImg->Picture().name; }
  std::string SoundLook() { return Settings().moveBtnSoundImg->Picture().name; }
  bool MusicPlaying() { return SoundAndAudioManager::instance->bgSource->IsPlaying(); }
  // Saved as 1 for on and -1 for off; 0 means that nothing has been saved, not that music is off.
  int StoredMusic() { return runtime_.Prefs().GetInt(GameplayVariables::music).value_or(0); }
};

TEST_F(SettingUITest, OpeningJumpsBothKnobsToTheSavedSettings) {
  StartGame();
  // Music is off and sound left on, so a knob that read the other's setting would be caught. No
  // frame is run after the tap: the knobs must be in place at once, without sliding.
  Progress().SetMusic(false);
  Tap("HomePanel/SettingsButton");
  EXPECT_TRUE(Settings().gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(MusicKnobX(), -56.0f);
  EXPECT_EQ(MusicLook(), "switch-off");
  EXPECT_FLOAT_EQ(SoundKnobX(), 56.0f);
  EXPECT_EQ(SoundLook(), "switch-on");
}

TEST_F(SettingUITest, AFlipIsSavedAtThePressAndHeardWhenTheKnobArrives) {
  StartGame();
  ASSERT_TRUE(MusicPlaying());
  Settings().OnStart();
  Tap("SettingsPanel/Box/MusicButton");
  EXPECT_EQ(StoredMusic(), -1);
  Frames(3);  // 0.05 s: halfway
  // Halfway from 56 to -56 is 0. The setting is already saved as off here, yet the music still
  // plays and the picture is still the old one.
  EXPECT_NEAR(MusicKnobX(), 0.0f, 1.0f);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(MusicLook(), "switch-on");
  // Seven frames in all, about 0.117 s, which is past the end of the 0.1 s slide.
  Frames(4);
  EXPECT_FLOAT_EQ(MusicKnobX(), -56.0f);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(MusicLook(), "switch-off");
}

// Fault pinned: with music off at the start, the music source held no clip, so music
// switched on stayed silent until the next start. It holds a track from the start.
TEST_F(SettingUITest, MusicSwitchedOnAfterAStartWithItOffPlays) {
  runtime_.Prefs().SetInt(GameplayVariables::isFirstPlay, 1);  // a later start, not the first
  // Both values are written before StartGame, so they are there when the game starts up.
  runtime_.Prefs().SetInt(GameplayVariables::music, -1);
  StartGame();
  ASSERT_FALSE(MusicPlaying());
  Settings().OnStart();
  Tap("SettingsPanel/Box/MusicButton");
  RunFor(0.5);
  EXPECT_TRUE(MusicPlaying());
  const platform::AudioClip& clip = SoundAndAudioManager::instance->bgSource->Clip();
  const auto& tracks = SoundAndAudioManager::instance->bgAudio;
  // Any of the tracks will do; which one is picked is not fixed here.
  EXPECT_TRUE(std::find(tracks.begin(), tracks.end(), clip) != tracks.end()) << clip.Name();
}

TEST_F(SettingUITest, TwoQuickPressesEndWhereTheSecondSendsTheKnob) {
  StartGame();
  Settings().OnStart();
  Tap("SettingsPanel/Box/MusicButton");
  Frames(2);
  // Pressed while the knob is still on its way to off. The second press must win, so the first
  // slide may not stop the music or change the picture when its time would have been up.
  Tap("SettingsPanel/Box/MusicButton");
  EXPECT_EQ(StoredMusic(), 1);
  Frames(8);
  EXPECT_FLOAT_EQ(MusicKnobX(), 56.0f);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(MusicLook(), "switch-on");
}

TEST_F(SettingUITest, SoundSwitchSilencesTheEffectsWhenItArrives) {
  StartGame();
  Settings().OnStart();
  Tap("SettingsPanel/Box/SoundButton");
  // The setting changes at the press; the knob and its picture are checked seven frames later,
  // when the slide is over.
  EXPECT_FALSE(Progress().SoundFx());
  EXPECT_EQ(runtime_.Prefs().GetInt(GameplayVariables::soundfx).value_or(0), -1);
  Frames(7);
  EXPECT_FLOAT_EQ(SoundKnobX(), -56.0f);
  EXPECT_EQ(SoundLook(), "switch-off");
}

// Fault pinned: reopening the popup during a knob's slide dropped the slide, and with it
// the music switch's effect on playback.
TEST_F(SettingUITest, ReopeningDuringASlideStillAppliesTheSwitch) {
  StartGame();
  Settings().OnStart();
  Settings().PressedMusicBtn();
  Frames(2);
  Settings().PressedBackBtn();
  Settings().OnStart();
  // No frame has run since the popup was reopened, so the switch must take effect in the reopening
  // itself. The ten frames below then show that nothing left of the old slide undoes it.
  EXPECT_FALSE(MusicPlaying());
  EXPECT_FLOAT_EQ(MusicKnobX(), -56.0f);
  Frames(10);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(MusicLook(), "switch-off");
}

TEST_F(SettingUITest, PopInScalesTheBoxFromNothingPastItsSizeAndBack) {
  StartGame();
  Settings().OnStart();
  const auto scale = [&] { return Settings().popup->transform().LocalScale().x; };
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  float largest = 0.0f;
  // Sampled every frame because the overshoot is brief; after twelve frames, 0.2 s, the scale must
  // have settled at exactly 1.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    largest = std::max(largest, scale());
  }
  EXPECT_GT(largest, 1.02f);  // back-out overshoots
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(SettingUITest, AClosedPopupStaysPressableUntilItsPopOutEnds) {
  StartGame();
  Settings().OnStart();
  Frames(3);
  Tap("SettingsPanel/Box/CloseButton");  // during the pop-in
  // The popup is still active 11 frames after the press and gone after 13, which places the end of
  // the pop-out at about 0.2 s. The pop-in it cut short must not go on scaling the box, or the
  // scale would not end at 0.
  Frames(11);
  EXPECT_TRUE(Settings().gameObject().ActiveSelf());
  EXPECT_TRUE(ButtonAt("SettingsPanel/Box/MusicButton").IsActiveAndEnabled());
  Frames(2);
  EXPECT_FALSE(Settings().gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Settings().popup->transform().LocalScale().x, 0.0f);
}

// Fault pinned: a popup reopened during its pop-out was hidden when the old pop-out ended.
TEST_F(SettingUITest, ReopeningDuringThePopOutKeepsThePopupOpen) {
  StartGame();
  Settings().OnStart();
  // Lets the pop-in finish, so that only the pop-out is interrupted.
  Frames(15);
  Settings().PressedBackBtn();
  Frames(6);
  Settings().OnStart();
  // Thirty frames reach well past the point where the first pop-out would have ended and hidden
  // the popup.
  Frames(30);
  EXPECT_TRUE(Settings().gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Settings().popup->transform().LocalScale().x, 1.0f);
}

TEST_F(SettingUITest, CreditsOpenOverSettingsAndOutliveItsClose) {
  StartGame();
  Settings().OnStart();
  Tap("SettingsPanel/Box/CreditsButton");
  CreditUI& credits = *CreditUI::Instance();
  EXPECT_TRUE(credits.gameObject().ActiveSelf());
  Settings().PressedBackBtn();
  Frames(15);
  EXPECT_FALSE(Settings().gameObject().ActiveSelf());
  // Closing the settings must not take the page opened from them along.
  EXPECT_TRUE(credits.gameObject().ActiveSelf());
  Tap("CreditsPanel/Box/CloseButton");
  Frames(15);
  EXPECT_FALSE(credits.gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

/// Whether a player sees any of `object` on the screen of this size: some corner of it
/// lies outside every one of `covers`, all drawn over it.
bool ShowsBeside(platform::Runtime& runtime, const platform::GameObject& object,
                 const std::vector<const platform::GameObject*>& covers, int width, int height) {
  const auto layout = platform::CanvasLayout::Build(runtime, width, height);
  const auto* own = layout.Find(object);
  // An object with no place in the layout is not drawn, so nothing of it shows.
  if (own == nullptr) return false;
  const platform::ScreenRect& r = own->rect;
  const float inset = 1.0f;  // rounding
  // The corners are drawn inwards by the inset: a rectangle at x = 100, 40 wide, is tested at 101
  // and 139, so an edge that sticks out by less than a unit does not count as visible.
  const float xs[] = {r.x + inset, r.x + r.width - inset}, ys[] = {r.y + inset, r.y + r.height - inset};
  for (const float x : xs)
    for (const float y : ys) {
      // One cover is enough to hide a corner, and different corners may be hidden by different
      // covers. A cover that is absent from the layout hides nothing.
      bool covered = false;
      for (const platform::GameObject* cover : covers)
        if (const auto* c = layout.Find(*cover))
          covered = covered || (x >= c->rect.x && x <= c->rect.x + c->rect.width && y >= c->rect.y &&
                                y <= c->rect.y + c->rect.height);
      if (!covered) return true;
    }
  return false;
}

class PagesOverTheSettings : public SettingUITest, public ::testing::WithParamInterface<const char*> {};

// Fault pinned: with the credits open over the settings, the settings' close button showed
// behind the credits' one (the credits box was wider but lower).
TEST_P(PagesOverTheSettings, HideTheSettingsCloseButton) {
  const std::string page = GetParam();
  StartGame();
  Settings().OnStart();
  // Any name other than CreditsPanel is taken to mean the controls page, so a further page would
  // need its own button chosen here.
  Tap(page == "CreditsPanel" ? "SettingsPanel/Box/CreditsButton" : "SettingsPanel/Box/ControlsButton");
  // Gives the page time to open fully before its rectangles are measured.
  RunFor(0.4);
  ASSERT_TRUE(Shown(page));
  // Widescreen, 4:3, ultrawide and portrait: the layout depends on the window's shape, so a cover
  // that fits in one may fall short in another.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
    runtime_.Display().SetSize(w, h);
    Frames(2);
    // The page's own close button counts as a cover beside its box, so either may hide a corner.
    EXPECT_FALSE(ShowsBeside(runtime_, At("SettingsPanel/Box/CloseButton"), {&At(page + "/Box"), &At(page + "/Box/CloseButton")},
                             w, h))
        << page << " at " << w << "x" << h;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesOverTheSettings, ::testing::Values("CreditsPanel", "ControlsPanel"));

}  // namespace
}  // namespace tandem
