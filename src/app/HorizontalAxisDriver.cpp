#include "app/HorizontalAxisDriver.h"

#include "level/Manager.h"
#include "platform/Runtime.h"
#include "screens/IngameUI.h"

namespace tandem {

void HorizontalAxisDriver::OnFrame() {
  const float axis = runtime().Inputs().GetAxisRaw("Horizontal");
  const int direction = axis > kThreshold ? 1 : axis < -kThreshold ? -1 : 0;
  if (direction == direction_) return;
  direction_ = direction;
  IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr || Manager::instance.Maybe() == nullptr || !ingame->gameObject().ActiveInHierarchy()) return;
  if (direction > 0) {
    ingame->PressedMoveRightBtn();
  } else if (direction < 0) {
    ingame->PressedMoveLeftBtn();
  } else {
    ingame->PressedCancelMove();
  }
}

}  // namespace tandem
