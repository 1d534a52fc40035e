#include "app/RunArrows.h"

#include "level/Manager.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "screens/IngameUI.h"

namespace tandem {

void RunArrows::Watch(platform::Button& left, platform::Button& right) {
  left_ = &left;
  right_ = &right;
  left.OnPointerDown([this] {
    leftSince_ = ++presses_;
    Update();
  });
  left.OnPointerUp([this] { Update(); });
  right.OnPointerDown([this] {
    rightSince_ = ++presses_;
    Update();
  });
  right.OnPointerUp([this] { Update(); });
}

void RunArrows::SetAxis(int direction) {
  if (direction == axis_) return;
  axis_ = direction;
  if (direction != 0) axisSince_ = ++presses_;
  Update();
}

void RunArrows::Update() {
  // The buttons count their own presses, so a release they swallowed (lifted while
  // hidden) never leaves an arrow held here. The latest hold that still lasts decides.
  int direction = 0;
  std::uint64_t latest = 0;
  auto consider = [&](bool held, std::uint64_t since, int way) {
    if (held && since >= latest) {
      latest = since;
      direction = way;
    }
  };
  consider(left_ != nullptr && left_->PressesHeld() > 0, leftSince_, -1);
  consider(right_ != nullptr && right_->PressesHeld() > 0, rightSince_, 1);
  consider(axis_ != 0, axisSince_, axis_);
  // Only a level on screen runs; a change in a menu waits for the next one there.
  IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr || Manager::instance.Maybe() == nullptr || !ingame->gameObject().ActiveInHierarchy()) return;
  // Told at every press and release, as each arrow button told it before: a run that a
  // death or the door stopped starts again at the next press.
  told_ = direction;
  if (direction > 0) {
    ingame->PressedMoveRightBtn();
  } else if (direction < 0) {
    ingame->PressedMoveLeftBtn();
  } else {
    ingame->PressedCancelMove();
  }
}

}  // namespace tandem
