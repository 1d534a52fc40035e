/*
 * Feeds hand-made SDL events to SdlInput and checks what reaches buttons, key and controller
 * actions, the Horizontal axis and the application state. The static helpers push events onto
 * SDL's queue; Poll takes them from there, and Runtime::Frame then runs the handlers in its input
 * step. Button callbacks append to one shared log, so a test compares the order of calls as well
 * as their number. Tests usually go through Step, and call Poll alone where the moment between the
 * two halves matters. HorizontalAxis reuses the same fixture for a table of held inputs.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

constexpr Seconds kFrame{1.0 / 60};

/// A 1000 x 500 screen with a canvas (1 pixel per unit) holding a "left" button at
/// pixels 0..100 x 400..500 and a "jump" button at 900..1000 x 400..500. Every pointer
/// call on a button is logged as "name down", "name up" or "name up outside".
class InputRouting : public ::testing::Test {
 protected:
  // The screen size is set before the buttons are added, and their anchors turn it into pixels:
  // "jump" is anchored at the right edge, x = 1000, and moved by -50, so its centre is at x = 950.
  // Canvas y grows upwards, so 50 units above the bottom is pixel row 450.
  InputRouting() {
    runtime_.Display().SetSize(1000, 500);
    canvas_.AddComponent<Canvas>();
    AddButton("left", {0.0f, 0.0f}, {50.0f, 50.0f});
    AddButton("jump", {1.0f, 0.0f}, {-50.0f, 50.0f});
    // SDL's queue is shared by the whole process, so events left by an earlier test would
    // otherwise reach this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // Passing one anchor twice pins the button to a point, so its size stays fixed when the screen
  // changes. A button added later is drawn over earlier ones and is hit first. The callbacks copy
  // the name because they run after this call has returned.
  Button& AddButton(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size = {100.0f, 100.0f}) {
    GameObject& object = runtime_.CreateGameObject(name, &canvas_);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    auto& button = object.AddComponent<Button>();
    button.OnPointerDown([this, name] { log_.push_back(name + " down"); });
    button.OnPointerUp([this, name] { log_.push_back(name + " up"); });
    button.OnClick([this, name] { log_.push_back(name + " click"); });
    return button;
  }

  // The name must belong to an existing object with a Button; neither lookup is checked for null.
  Button& ButtonOf(const std::string& name) { return *runtime_.Find(name)->GetComponent<Button>(); }

  // SDL gives finger positions as fractions of the window: 0.05 x 1000 = 50 and 0.9 x 500 = 450,
  // the centre of "left". Pushing copies the event, so the local variable may go out of scope.
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // Takes pixels, unlike Finger, and fills the button part of the event, so it suits button events
  // but not motion. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // Raw values run from -32768 to 32767. An axis keeps its last value until another event changes
  // it, so a test must send a value near 0 to let go.
  static void Stick(SDL_JoystickID which, Sint16 value, Uint8 axis = SDL_CONTROLLER_AXIS_LEFTX) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    SDL_PushEvent(&e);
  }
  static void Pad(Uint32 type, SDL_JoystickID which, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = which;
    e.cbutton.button = button;
    SDL_PushEvent(&e);
  }

  /// Delivers the queued events and runs the frame whose input step handles them.
  void Step() {
    // Poll has to come first: it queues the handlers that Frame runs. In the other order the
    // checks after a Step would miss the events just pushed.
    input_.Poll(runtime_);
    runtime_.Frame(kFrame);
  }

  // The cast lets a const helper call Inputs(); it is well defined because runtime_ itself is not
  // a const object.
  [[nodiscard]] float Horizontal() const { return const_cast<Runtime&>(runtime_).Inputs().GetAxisRaw("Horizontal"); }

  SdlInput input_;
  Runtime runtime_;
  // Bound to an object the runtime owns, so it must be declared after runtime_, which has to exist
  // first.
  GameObject& canvas_ = runtime_.CreateGameObject("canvas");
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(InputRouting, TwoFingersHoldTwoButtonsAndReleaseEachOwn) {
  Finger(SDL_FINGERDOWN, 7, 0.05f, 0.9f);  // left
  Finger(SDL_FINGERDOWN, 8, 0.95f, 0.9f);  // jump
  Step();
  EXPECT_EQ(log_, (Log{"left down", "jump down"}));
  // The second finger lifts first, so the release must be matched by finger id and not by order of
  // arrival.
  Finger(SDL_FINGERUP, 8, 0.95f, 0.9f);
  Step();
  Finger(SDL_FINGERUP, 7, 0.05f, 0.9f);
  Step();
  EXPECT_EQ(log_, (Log{"left down", "jump down", "jump up", "jump click", "left up", "left click"}));
}

TEST_F(InputRouting, FingerSlidingOffKeepsItsButtonAndEndsWithoutAClick) {
  Finger(SDL_FINGERDOWN, 1, 0.05f, 0.9f);
  // Moves to pixel (500, 250), where there is no button. The press stays with "left", which still
  // gets its up, but no click because the finger ended elsewhere.
  Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  Step();
  EXPECT_EQ(log_, (Log{"left down", "left up"}));
}

TEST_F(InputRouting, HandlersWaitForTheFramesInputStep) {
  Mouse(SDL_MOUSEBUTTONDOWN, 950, 450);
  input_.Poll(runtime_);
  EXPECT_TRUE(log_.empty());
  runtime_.Frame(kFrame);
  EXPECT_EQ(log_, (Log{"jump down"}));
}

TEST_F(InputRouting, MouseEventsMadeFromTouchesAreIgnored) {
  Finger(SDL_FINGERDOWN, 1, 0.95f, 0.9f);
  Mouse(SDL_MOUSEBUTTONDOWN, 950, 450, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEBUTTONUP, 950, 450, SDL_TOUCH_MOUSEID);
  Step();
  // The finger is still down, so a single "down" is the whole log; handling the touch-made pair
  // would have added entries.
  EXPECT_EQ(log_, (Log{"jump down"}));
}

TEST_F(InputRouting, TopmostInteractableButtonTakesThePress) {
  Button& cover = AddButton("cover", {0.0f, 0.0f}, {50.0f, 50.0f});  // drawn after "left"
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 450);
  Mouse(SDL_MOUSEBUTTONUP, 50, 450);
  Step();
  EXPECT_EQ(log_, (Log{"cover down", "cover up", "cover click"}));
  log_.clear();
  // A button that is not interactable does not block the press: it falls through to "left"
  // underneath.
  cover.SetInteractable(false);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 450);
  Step();
  EXPECT_EQ(log_, (Log{"left down"}));
}

TEST_F(InputRouting, PressOnNothingAndHiddenButtonsDoNothing) {
  // The later press at (950, 450) would hit "jump" if inactive objects still took part in the hit
  // test.
  runtime_.Find("jump")->SetActive(false);
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 250);
  Mouse(SDL_MOUSEBUTTONUP, 500, 250);
  Mouse(SDL_MOUSEBUTTONDOWN, 950, 450);
  Mouse(SDL_MOUSEBUTTONUP, 950, 450);
  Step();
  EXPECT_TRUE(log_.empty());
}

TEST_F(InputRouting, BoundKeyActsAsAPointerAndIgnoresRepeats) {
  input_.BindKey(SDLK_SPACE, ButtonOf("jump"));
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_SPACE, true);
  Key(SDL_KEYDOWN, SDLK_SPACE, true);
  Step();
  EXPECT_EQ(log_, (Log{"jump down"}));
  // A key has no position, so its release counts as being on the button and gives a click.
  Key(SDL_KEYUP, SDLK_SPACE);
  Step();
  EXPECT_EQ(log_, (Log{"jump down", "jump up", "jump click"}));
}

TEST_F(InputRouting, KeyAndFingerHoldDifferentButtonsAtOnce) {
  input_.BindKey(SDLK_UP, ButtonOf("jump"));
  Finger(SDL_FINGERDOWN, 3, 0.05f, 0.9f);
  Key(SDL_KEYDOWN, SDLK_UP);
  Key(SDL_KEYUP, SDLK_UP);
  Step();
  // The finger never lifts, so "left" has no up here. The key's press and release came in one Poll
  // and both still reach "jump".
  EXPECT_EQ(log_, (Log{"left down", "jump down", "jump up", "jump click"}));
}

TEST_F(InputRouting, KeyActionsRunOncePerPressInTheInputStep) {
  int toggles = 0;
  input_.OnKey(SDLK_F3, [&toggles] { ++toggles; });
  Key(SDL_KEYDOWN, SDLK_F3);
  Key(SDL_KEYDOWN, SDLK_F3, true);
  input_.Poll(runtime_);
  EXPECT_EQ(toggles, 0);
  runtime_.Frame(kFrame);
  EXPECT_EQ(toggles, 1);
  Key(SDL_KEYUP, SDLK_F3);
  // This press follows a release and is not marked as a repeat, so it counts again.
  Key(SDL_KEYDOWN, SDLK_F3);
  Step();
  EXPECT_EQ(toggles, 2);
}

TEST_F(InputRouting, AKeyActionCanAskForShiftHeldOrNot) {
  std::vector<std::string> ran;
  input_.OnKey(SDLK_TAB, [&ran] { ran.emplace_back("next"); }, SdlInput::Shift::Without);
  input_.OnKey(SDLK_TAB, [&ran] { ran.emplace_back("previous"); }, SdlInput::Shift::With);
  input_.OnKey(SDLK_TAB, [&ran] { ran.emplace_back("either"); });
  Key(SDL_KEYDOWN, SDLK_TAB);
  Key(SDL_KEYUP, SDLK_TAB);
  Key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT);
  Key(SDL_KEYUP, SDLK_TAB);
  // Num Lock is set along with Shift, so the test for Shift must look at its own bits and not
  // compare the whole modifier value.
  Key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_RSHIFT | KMOD_NUM);
  Step();
  // Matching actions run in the order they were registered, which is why "either" comes last in
  // each pair.
  EXPECT_EQ(ran, (std::vector<std::string>{"next", "either", "previous", "either", "previous", "either"}));
}

// Fault pinned: the left stick ran the characters but did not move the menu focus.
TEST_F(InputRouting, AStickPushedWellOutFlicksOnceUntilItComesBack) {
  std::vector<std::string> flicks;
  // Traced through: 32767 flicks right, 5000 re-arms, -25000 on y flicks up. 15000 is still too
  // far out to re-arm, so 25000 does nothing, though the stick has changed sides. 0 re-arms, and
  // -14000 is too small to flick. The distance for a flick thus lies above 14000, and the one for
  // re-arming below 15000.
  input_.OnStickFlick([&flicks](int dx, int dy) { flicks.push_back(std::to_string(dx) + "," + std::to_string(dy)); });
  Stick(4, 32767);                                // right, all the way
  Stick(4, 30000);                                // still out: no second flick
  Stick(4, 5000);                                 // back near the middle
  Stick(4, -25000, SDL_CONTROLLER_AXIS_LEFTY);    // up (SDL's y grows downwards)
  Stick(4, 15000, SDL_CONTROLLER_AXIS_LEFTY);     // not back far enough to flick again...
  Stick(4, 25000, SDL_CONTROLLER_AXIS_LEFTY);     // ...so down is no flick
  Stick(4, 0, SDL_CONTROLLER_AXIS_LEFTY);
  Stick(4, -14000);                               // a nudge inside the flick zone: none
  Step();
  EXPECT_EQ(flicks, (std::vector<std::string>{"1,0", "0,-1"}));
}

TEST_F(InputRouting, TheLastKindOfInputUsedIsKnownToTheGame) {
  using Device = Input::Device;
  // The pointer is the answer before any event has arrived.
  EXPECT_EQ(runtime_.Inputs().LastDevice(), Device::Pointer);
  std::vector<Device> seen;
  // Records the device after each single event, so the list below has one entry for each call,
  // including those that change nothing.
  auto step = [&] {
    Step();
    seen.push_back(runtime_.Inputs().LastDevice());
  };
  Key(SDL_KEYDOWN, SDLK_a);
  step();
  Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A);
  step();
  Key(SDL_KEYUP, SDLK_a);  // letting go of a key uses nothing
  step();
  // Lands on no button, yet still counts as using the pointer.
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  step();
  Stick(4, 3000);  // inside the dead zone: a resting thumb
  step();
  // About 0.61 of full deflection, past the dead zone of 0.25; the 3000 before it was only about
  // 0.09.
  Stick(4, 20000);
  step();
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 250);
  step();
  EXPECT_EQ(seen, (std::vector<Device>{Device::Keyboard, Device::Controller, Device::Controller, Device::Pointer,
                                       Device::Pointer, Device::Controller, Device::Pointer}));
}

TEST_F(InputRouting, BindingToADestroyedButtonDoesNothing) {
  // The binding is made while the button exists and is not removed afterwards, so the key press
  // below has to cope with a target that is gone.
  input_.BindKey(SDLK_SPACE, ButtonOf("jump"));
  runtime_.Destroy(*runtime_.Find("jump"));
  runtime_.Frame(kFrame);
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYUP, SDLK_SPACE);
  Step();
  EXPECT_TRUE(log_.empty());
}

TEST_F(InputRouting, ControllerButtonsPressBoundButtonsAndRemovalReleasesThem) {
  input_.BindControllerButton(SDL_CONTROLLER_BUTTON_A, ButtonOf("jump"));
  Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A);
  Step();
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL gives the instance id, the same number the button event carried. No
  // button-up is pushed: the removal alone must end the press, or "jump" would stay held.
  removed.cdevice.which = 4;
  SDL_PushEvent(&removed);
  Step();
  EXPECT_EQ(log_, (Log{"jump down", "jump up", "jump click"}));
}

TEST_F(InputRouting, ControllerButtonActionsRunOncePerPress) {
  int presses = 0;
  input_.OnControllerButtonPress(SDL_CONTROLLER_BUTTON_B, [&presses] { ++presses; });
  Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_B);
  Pad(SDL_CONTROLLERBUTTONUP, 4, SDL_CONTROLLER_BUTTON_B);
  // Another button on the same controller must not run the action bound to B.
  Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A);
  Step();
  EXPECT_EQ(presses, 1);
}

TEST_F(InputRouting, HoverReportsEachChangeOfTheButtonUnderTheMouse) {
  std::vector<std::string> hovered;
  input_.OnHover([&hovered](Button* b) { hovered.push_back(b != nullptr ? b->gameObject().Name() : "none"); });
  // Builds motion events, which use a different part of the SDL_Event union from the one Mouse
  // fills.
  auto move = [](int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  };
  move(950, 450);
  move(960, 460);  // still the same button
  move(500, 250);
  move(50, 450, SDL_TOUCH_MOUSEID);  // made from a touch: no hover
  move(50, 450);
  Step();
  // Five moves give three reports: (960, 460) is still on "jump", and leaving it for empty screen
  // is reported as a null button.
  EXPECT_EQ(hovered, (std::vector<std::string>{"jump", "none", "left"}));
  EXPECT_TRUE(log_.empty());  // hovering presses nothing
}

TEST_F(InputRouting, QuitEventRequestsTheApplicationsQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // No frame follows: the quit request is set by Poll itself and does not wait for the input step.
  input_.Poll(runtime_);
  EXPECT_TRUE(runtime_.App().QuitRequested());
}

TEST_F(InputRouting, ResizeSetsTheScreenAndHitTestsFollow) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 2000;
  resize.window.data2 = 1000;
  SDL_PushEvent(&resize);
  // The resize and the press arrive in one Poll. With the new size "jump" covers 1900..2000 x
  // 900..1000; on the old 1000 x 500 screen this point lies outside the window.
  Mouse(SDL_MOUSEBUTTONDOWN, 1950, 950);  // the jump corner of the larger screen
  Step();
  EXPECT_EQ(runtime_.Display().Width(), 2000);
  EXPECT_EQ(runtime_.Display().Height(), 1000);
  EXPECT_EQ(log_, (Log{"jump down"}));
}

TEST_F(InputRouting, WindowFocusIsTheApplicationsUnlessTurnedOff) {
  auto focus = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_FALSE(runtime_.App().Focused());
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step();
  EXPECT_TRUE(runtime_.App().Focused());
  // From here focus events no longer change the state, so it stays focused after the loss below.
  input_.FollowFocus(false);  // a scripted run
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_TRUE(runtime_.App().Focused());
}

/// Inputs held at once and the Horizontal axis they make.
struct AxisCase {
  // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
  // accepts.
  const char* name;
  std::vector<SDL_Keycode> keys;
  // Raw SDL value, before the dead zone is taken off.
  Sint16 stick;
  bool dpadLeft;
  // The sum of the inputs, held within -1..1.
  float expected;
};

class HorizontalAxis : public InputRouting, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(HorizontalAxis, SumsKeysStickAndDpad) {
  const AxisCase& c = GetParam();
  // Nothing is released, so the keys, stick and D-pad are held together when the frame reads them.
  for (const SDL_Keycode key : c.keys) Key(SDL_KEYDOWN, key);
  Stick(2, c.stick);
  if (c.dpadLeft) Pad(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Step();
  // The tolerance covers the rounded thirds in the table and the small difference between dividing
  // by 32767 and by 32768.
  EXPECT_NEAR(Horizontal(), c.expected, 1e-3f);
}

// 6000 is about 0.18 of full deflection, under the dead zone of 0.25, so it gives 0. A half stick
// against the left arrow gives -1 + 0.3333 = -0.6667. Right arrow and D together would make 2 but
// are held at 1.
INSTANTIATE_TEST_SUITE_P(
    Inputs, HorizontalAxis,
    ::testing::Values(AxisCase{"Nothing", {}, 0, false, 0.0f},
                      AxisCase{"LeftArrow", {SDLK_LEFT}, 0, false, -1.0f},
                      AxisCase{"D", {SDLK_d}, 0, false, 1.0f},
                      AxisCase{"BothWaysCancel", {SDLK_a, SDLK_RIGHT}, 0, false, 0.0f},
                      AxisCase{"SameWayTwiceStaysAtOne", {SDLK_RIGHT, SDLK_d}, 0, false, 1.0f},
                      AxisCase{"StickInsideDeadZone", {}, 6000, false, 0.0f},
                      AxisCase{"StickFull", {}, 32767, false, 1.0f},
                      AxisCase{"StickFullLeft", {}, -32768, false, -1.0f},
                      // Half deflection: (0.5 - 0.25) / 0.75 past the dead zone.
                      AxisCase{"StickHalf", {}, 16384, false, 0.3333f},
                      AxisCase{"StickAgainstKey", {SDLK_LEFT}, 16384, false, -0.6667f},
                      AxisCase{"Dpad", {}, 0, true, -1.0f},
                      AxisCase{"OtherKeysIgnored", {SDLK_SPACE, SDLK_w}, 0, false, 0.0f}),
    [](const ::testing::TestParamInfo<AxisCase>& param) { return std::string(param.param.name); });

TEST_F(InputRouting, AxisReturnsToZeroWhenKeysAreReleasedAndTheStickCentres) {
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Stick(0, -32768);
  Step();
  EXPECT_EQ(Horizontal(), -1.0f);
  Key(SDL_KEYUP, SDLK_LEFT);
  // A stick may not rest at exactly 0; 100 is deep inside the dead zone and must read as exactly
  // zero.
  Stick(0, 100);
  Step();
  EXPECT_EQ(Horizontal(), 0.0f);
}

}  // namespace
}  // namespace tandem::platform
