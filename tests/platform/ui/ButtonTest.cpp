/*
 * Checks how Button turns pointer presses and releases into down, up and click callbacks. The
 * fixture's callbacks append words to one shared list, and a test drives the pointer and then
 * compares the whole list, which pins both the callbacks that ran and their order. The first test
 * posts its presses as input, so they reach the button only when a frame runs; the others call the
 * button directly.
 */
#include "platform/ui/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ButtonPress : public ::testing::Test {
 protected:
  ButtonPress() : object(runtime.CreateGameObject("button")), button(object.AddComponent<Button>()) {
    button.OnPointerDown([this] { events.push_back("down"); });
    button.OnPointerUp([this] { events.push_back("up"); });
    button.OnClick([this] { events.push_back("click"); });
  }

  Runtime runtime;
  GameObject& object;
  Button& button;
  std::vector<std::string> events;
};

TEST_F(ButtonPress, ReleaseInsideClicksAfterUp) {
  runtime.PostInput([this] { button.PointerDown(); });
  runtime.Frame(Seconds{1.0 / 60});
  EXPECT_THAT(events, ElementsAre("down"));
  runtime.PostInput([this] { button.PointerUp(true); });
  runtime.Frame(Seconds{1.0 / 60});
  EXPECT_THAT(events, ElementsAre("down", "up", "click"));
}

TEST_F(ButtonPress, ReleaseOutsideDoesNotClick) {
  button.PointerDown();
  button.PointerUp(false);
  EXPECT_THAT(events, ElementsAre("down", "up"));
}

TEST_F(ButtonPress, ReleaseWithoutPressDoesNotClick) {
  button.PointerUp(true);
  EXPECT_THAT(events, ElementsAre("up"));
}

TEST_F(ButtonPress, SeveralBindingsRunInBindingOrder) {
  button.OnPointerDown([this] { events.push_back("down 2"); });
  button.OnClick([this] { events.push_back("click 2"); });
  button.PointerDown();
  button.PointerUp(true);
  EXPECT_THAT(events, ElementsAre("down", "down 2", "up", "click", "click 2"));
}

// Presses add up: two downs allow two clicks, so the third release gives only "up".
TEST_F(ButtonPress, TwoPressesNeedTwoReleases) {
  button.PointerDown();
  button.PointerDown();
  button.PointerUp(true);
  button.PointerUp(true);
  button.PointerUp(true);
  EXPECT_THAT(events, ElementsAre("down", "down", "up", "click", "up", "click", "up"));
}

// Interaction is switched back on before the object is hidden, so the second press is blocked by
// the hidden object alone.
TEST_F(ButtonPress, NotInteractableOrHiddenIgnoresThePointer) {
  button.SetInteractable(false);
  button.PointerDown();
  button.PointerUp(true);
  button.SetInteractable(true);
  object.SetActive(false);
  button.PointerDown();
  button.PointerUp(true);
  EXPECT_THAT(events, IsEmpty());
}

// The click bindings grow while they are being run; the new one has to wait for a later click, so
// "late" is absent.
TEST_F(ButtonPress, ActionMayBindAnotherWithoutRunningItAtOnce) {
  button.OnClick([this] { button.OnClick([this] { events.push_back("late"); }); });
  button.PointerDown();
  button.PointerUp(true);
  EXPECT_THAT(events, ElementsAre("down", "up", "click"));
}

}  // namespace
}  // namespace tandem::platform
