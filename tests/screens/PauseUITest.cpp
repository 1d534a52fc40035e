/*
 * Checks what holds a running level and what lets it go again. There are two separate holds, the
 * pause menu and the loss of window focus, and the level counts as paused while either is in
 * force. The tests run frames and compare the game clock and the character's position before and
 * after, so a hold shows as frames passing with neither changing. The rest covers the panel's
 * buttons and the moments when no pause may begin: during a transition and on the home screen.
 */
#include "screens/PauseUI.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "screens/UIManager.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class Pause : public test::GameFixture {
 protected:
  void SetUp() override {
    Start({test::LevelSketch().Floor().Build()});
    Build();
    RunFor(0.5);
  }

  PauseUI& ThePause() { return *PauseUI::instance; }
  platform::GameObject& Child(const char* name) {
    platform::GameObject* panel = runtime_.Find("PausePanel");
    // Hidden children are found too, so a test can ask ActiveSelf() of a button that is not on
    // show.
    for (std::size_t i = 0; i < panel->ChildCount(); ++i)
      if (panel->Child(i).Name() == name) return panel->Child(i);
    // Google Test's ASSERT macros need a void function, so a missing child is recorded as a
    // failure and the panel is returned to keep the reference valid.
    ADD_FAILURE() << "no " << name << " under PausePanel";
    return *panel;
  }
  /// Clicks a button of the pause panel as a pointer would.
  void Click(const char* name) {
    platform::Button* button = Child(name).GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    // The press is queued as input and handled in the single frame run below, so its effects are
    // in place when Click returns.
    runtime_.PostInput([button] {
      button->PointerDown();
      button->PointerUp(true);
    });
    Frames(1);
  }
  float X() { return P1().transform().Position().x; }
  bool Shown(const char* object) { return runtime_.Find(object)->ActiveInHierarchy(); }
};

TEST_F(Pause, EscapeHoldsGameTimeAndTheLevelUntilResumed) {
  const float start = X();
  // The character has to be moving before the pause, or an unchanged position would prove nothing.
  Press(InputScript::Button::Right);
  RunFor(0.3);
  ASSERT_GT(X(), start + 0.5f) << "running when paused";
  const double before = runtime_.Time().Now().Value();
  const float x = X();
  ThePause().PressedEscape();
  Frames(60);
  // Compared exactly: 60 frames have run, and a held clock may not gain even a fraction of one.
  EXPECT_EQ(runtime_.Time().Now().Value(), before);
  EXPECT_FLOAT_EQ(X(), x);
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_TRUE(Child("ResumeButton").ActiveSelf());
  EXPECT_FALSE(Child("FocusHint").ActiveSelf());
  Click("ResumeButton");
  EXPECT_FALSE(Shown("PausePanel"));
  RunFor(0.5);
  // Half a second was run; the bound of 0.4 leaves a tenth of slack.
  EXPECT_GT(runtime_.Time().Now().Value(), before + 0.4);
  // The held arrow was let go at the pause: the characters stop instead of running on.
  const float stopped = X();
  RunFor(0.5);
  EXPECT_NEAR(X(), stopped, 0.05f);
}

TEST_F(Pause, LosingFocusHoldsTheLevelAndRegainingItResumes) {
  runtime_.App().SetFocused(false);
  Frames(2);
  const double held = runtime_.Time().Now().Value();
  Frames(30);
  EXPECT_EQ(runtime_.Time().Now().Value(), held);
  EXPECT_TRUE(ThePause().FocusHeld());
  EXPECT_TRUE(Child("FocusHint").ActiveSelf()) << "the paused frame says so";
  EXPECT_FALSE(Child("ResumeButton").ActiveSelf());
  runtime_.App().SetFocused(true);
  Frames(30);
  EXPECT_FALSE(ThePause().Paused());
  EXPECT_GT(runtime_.Time().Now().Value(), held);
}

// Regaining focus ends only the hold that losing it began. The menu was open before, so it keeps
// the level paused until Escape is pressed a second time.
TEST_F(Pause, TheMenuOutlastsAFocusLoss) {
  ThePause().PressedEscape();
  runtime_.App().SetFocused(false);
  Frames(2);
  runtime_.App().SetFocused(true);
  Frames(2);
  EXPECT_TRUE(ThePause().MenuOpen());
  EXPECT_TRUE(ThePause().Paused());
  ThePause().PressedEscape();
  EXPECT_FALSE(ThePause().Paused());
  EXPECT_EQ(runtime_.Time().TimeScale(), 1.0);
}

TEST_F(Pause, RestartAndHomeAreTheInLevelButtonsHandlers) {
  ThePause().PressedEscape();
  Click("RestartButton");
  EXPECT_FALSE(ThePause().Paused());
  // Looked at straight after the click, while the overlay is still up; the two seconds that follow
  // let it finish.
  EXPECT_TRUE(UIManager::instance->transitionPanel->ActiveSelf()) << "the level is rebuilt through the overlay";
  RunFor(2.0);
  EXPECT_TRUE(UIManager::instance->ingamePanel->ActiveSelf());

  ThePause().PressedEscape();
  Click("HomeButton");
  RunFor(2.0);
  EXPECT_TRUE(UIManager::instance->homePanel->ActiveSelf());
  EXPECT_FALSE(UIManager::instance->ingamePanel->ActiveSelf());
}

TEST_F(Pause, TheInLevelPauseButtonOpensTheMenu) {
  platform::GameObject* ingame = UIManager::instance->ingamePanel;
  platform::Button* button = nullptr;
  for (std::size_t i = 0; i < ingame->ChildCount(); ++i)
    if (ingame->Child(i).Name() == "PauseButton") button = ingame->Child(i).GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  runtime_.PostInput([button] {
    button->PointerDown();
    button->PointerUp(true);
  });
  Frames(1);
  EXPECT_TRUE(ThePause().MenuOpen());
  EXPECT_FALSE(button->Interactable()) << "the level's own buttons rest while paused";
  Click("ResumeButton");
  EXPECT_TRUE(button->Interactable());
}

TEST_F(Pause, ALevelStartedWithoutFocusIsHeldOnceItRuns) {
  ThePause().PressedEscape();
  Click("RestartButton");
  // Focus goes while the restart's overlay is running. No further focus change is sent, so the
  // hold seen at the end must come from the state still being unfocused once the level runs.
  runtime_.App().SetFocused(false);
  Frames(2);
  EXPECT_FALSE(ThePause().Paused()) << "not during the transition";
  RunFor(2.0);
  EXPECT_TRUE(ThePause().FocusHeld());
}

TEST_F(Pause, NothingPausesOutsideARunningLevel) {
  ThePause().PressedEscape();
  Click("HomeButton");
  RunFor(2.0);
  ASSERT_TRUE(UIManager::instance->homePanel->ActiveSelf());
  // Both ways of pausing are tried on the home screen, and neither may take hold or show the
  // panel.
  ThePause().PressedEscape();
  runtime_.App().SetFocused(false);
  Frames(2);
  EXPECT_FALSE(ThePause().Paused());
  EXPECT_FALSE(Shown("PausePanel"));
}

}  // namespace
}  // namespace tandem
