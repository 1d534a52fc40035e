#include "platform/ui/Button.h"

namespace tandem::platform {

void Button::RunAll(const std::vector<std::function<void()>>& actions) {
  // Copy: an action may bind further actions to the same button.
  const std::vector<std::function<void()>> snapshot = actions;
  for (const auto& action : snapshot) action();
}

void Button::PointerDown() {
  if (!AcceptsPointer()) return;
  ++pressesHeld_;
  RunAll(down_);
}

void Button::PointerUp(bool stillInside) {
  if (!AcceptsPointer()) {
    // A press made before the button was hidden or disabled can no longer click.
    pressesHeld_ = 0;
    return;
  }
  const bool pressed = pressesHeld_ > 0;
  if (pressed) --pressesHeld_;
  RunAll(up_);
  if (pressed && stillInside) RunAll(click_);
}

}  // namespace tandem::platform
