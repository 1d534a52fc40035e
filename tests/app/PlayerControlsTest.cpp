#include "app/PlayerControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runners/WindowRunner.h"
#include "app/panels/IngameScreen.h"
#include "app/panels/ScreenRecord.h"
#include "platform/ui/InputBindings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/sdl/SdlInput.h"
#include "progress/GameplayVariables.h"
#include "screens/EndgameUI.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

using Device = ControlMap::Device;
using platform::SdlInput;

/// The game with the window's controls bound as the window binds them, after each frame.
class PlayerControlsTest : public test::ScreenFixture {
 protected:
  void StartPlaying() {
    StartGame(3);
    At("SpecialOfferPanel").SetActive(false);
    Step();
  }
  /// One frame and what the window does after it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      controls_.AfterFrame();
    }
  }
  PlayerControls& Controls() { return *runtime_.FindComponent<PlayerControls>(); }
  const IngameScreen& Ingame() { return runtime_.FindComponent<ScreenOf<IngameScreen>>()->screen; }
  /// What a press of `key` does in the window, run as the input step runs it.
  void PressKey(const char* key) {
    for (const auto& action : bindings_.KeyActions(SdlInput::KeyFromName(key), false)) action();
  }
  void PressPad(const char* pad) {
    for (const auto& action : bindings_.ControllerActions(SdlInput::ControllerButtonFromName(pad))) action();
  }
  platform::Button* HeldBy(const char* key) { return bindings_.KeyButton(SdlInput::KeyFromName(key)); }

  platform::InputBindings bindings_;
  WindowControls controls_{runtime_, bindings_};
};

TEST_F(PlayerControlsTest, AWaitTakesTheNextKeyAloneAndTheKeyWorksFromTheNextFrame) {
  StartPlaying();
  ASSERT_EQ(HeldBy("Space"), Ingame().jump);
  Controls().BeginWait(ControlAction::Jump, Device::Keyboard);
  Step();
  ASSERT_TRUE(bindings_.Capturing());
  EXPECT_EQ(HeldBy("Space"), nullptr) << "a waiting remapping presses no button";
  EXPECT_TRUE(bindings_.FlickActions().empty()) << "nor moves the focus";
  PressKey("J");
  EXPECT_FALSE(Controls().Waiting());
  EXPECT_EQ(Controls().Message(), "J now does Jump.");
  Step();
  EXPECT_FALSE(bindings_.Capturing());
  EXPECT_EQ(HeldBy("J"), Ingame().jump);
  EXPECT_EQ(HeldBy("W"), Ingame().jump) << "the other keys stay";
  EXPECT_EQ(HeldBy("Space"), nullptr) << "the replaced key is free";
  EXPECT_NE(Progress().Controls().find("jump.keys=J,W,Up"), std::string::npos) << Progress().Controls();

  Controls().ResetToDefaults();
  Step();
  EXPECT_EQ(HeldBy("Space"), Ingame().jump);
  EXPECT_FALSE(runtime_.Prefs().HasKey(GameplayVariables::controls)) << "the defaults are stored as no key at all";
}

TEST_F(PlayerControlsTest, EscBackOrTheOtherKindOfInputEndsAWaitWithNothingChanged) {
  struct Case {
    const char* what;
    Device waitingFor;
    const char* key;  // or null for the controller button
    const char* pad;
  };
  const Case cases[] = {{"Esc", Device::Keyboard, "Escape", nullptr},
                        {"a button while waiting for a key", Device::Keyboard, nullptr, "y"},
                        {"Back", Device::Controller, nullptr, "back"},
                        {"a key while waiting for a button", Device::Controller, "J", nullptr}};
  StartPlaying();
  for (const Case& c : cases) {
    Controls().BeginWait(ControlAction::Push, c.waitingFor);
    Step();
    if (c.key != nullptr) PressKey(c.key);
    if (c.pad != nullptr) PressPad(c.pad);
    EXPECT_FALSE(Controls().Waiting()) << c.what;
    EXPECT_EQ(Controls().Map(), ControlMap::Defaults()) << c.what;
    Step();
    EXPECT_FALSE(bindings_.Capturing()) << c.what;
  }
  // A key the game keeps: the wait goes on, and says why.
  Controls().BeginWait(ControlAction::Push, Device::Keyboard);
  Step();
  PressKey("F3");
  EXPECT_TRUE(Controls().Waiting());
  EXPECT_EQ(Controls().Message(), "F3 is kept for the game. Press another key, or Esc.");
  PressKey("E");
  EXPECT_EQ(Controls().Map(), ControlMap::Defaults()) << "its own key again";
}

// Fault pinned: the arrows and A/D pushed the run axis whatever they were bound to, so a
// run key moved elsewhere still ran, and one moved there did not.
TEST_F(PlayerControlsTest, TheRunAxisFollowsTheRunKeysAndButtons) {
  StartPlaying();
  Controls().BeginWait(ControlAction::Left, Device::Keyboard);
  Step();
  PressKey("J");
  Controls().BeginWait(ControlAction::Right, Device::Controller);
  Step();
  PressPad("rightshoulder");
  Step();
  EXPECT_EQ(bindings_.AxisKey(SdlInput::KeyFromName("J")), -1.0f);
  EXPECT_EQ(bindings_.AxisKey(SdlInput::KeyFromName("Left")), 0.0f);
  EXPECT_EQ(bindings_.AxisKey(SdlInput::KeyFromName("A")), -1.0f);
  EXPECT_EQ(bindings_.AxisControllerButton(SdlInput::ControllerButtonFromName("rightshoulder")), 1.0f);
  EXPECT_EQ(bindings_.AxisControllerButton(SdlInput::ControllerButtonFromName("dpright")), 0.0f);
  EXPECT_EQ(bindings_.ControllerButtonBinding(SdlInput::ControllerButtonFromName("rightshoulder")), Ingame().right);
}

// A shortcut put on a menu key acts where the screen on top has that shortcut, and the
// key keeps its menu use elsewhere.
TEST_F(PlayerControlsTest, AShortcutOnAMenuKeyTakesItWhereTheScreenHasThatShortcut) {
  StartPlaying();
  SetProgress(2, 2, {1});
  Controls().BeginWait(ControlAction::Restart, Device::Keyboard);
  Step();
  PressKey("Return");
  Step();
  // The home screen has no Restart: Enter presses its focused Play.
  PressKey("Return");
  Step(60);
  ASSERT_EQ(TheManager().BuiltLevel(), 2);
  // The result panel: Enter replays (its Restart) rather than pressing the focused Next.
  EndgameUI::Instance()->OnStart();
  Step(30);
  ASSERT_EQ(Progress().LevelPlay(), 3);
  PressKey("Return");
  EXPECT_EQ(Progress().LevelPlay(), 2) << "replayed";
}

TEST_F(PlayerControlsTest, ADamagedStoredMapIsReadAsTheDefaultsWithANotice) {
  runtime_.Prefs().SetInt(GameplayVariables::isFirstPlay, 1);
  std::string stored = ControlMap::Defaults().Encode();
  stored.replace(stored.find("jump.keys=Space"), 15, "jump.keys=Escape");
  runtime_.Prefs().SetString(GameplayVariables::controls, stored);
  std::vector<std::string> notices;
  runtime_.Logger().SetNoticeSink([&notices](std::string_view n) { notices.emplace_back(n); });
  StartPlaying();
  EXPECT_EQ(Controls().Map(), ControlMap::Defaults());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "stored controls unusable ('Escape' cannot be on jump), read as the default keys and buttons");
  EXPECT_EQ(runtime_.Prefs().GetString(GameplayVariables::controls), stored) << "left as it was";
}

}  // namespace
}  // namespace tandem
