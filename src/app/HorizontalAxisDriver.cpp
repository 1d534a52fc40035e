#include "app/HorizontalAxisDriver.h"

#include "app/RunArrows.h"
#include "platform/scene/Runtime.h"
#include "screens/IngameUI.h"

namespace tandem {

void HorizontalAxisDriver::OnFrame() {
  const float axis = runtime().Inputs().GetAxisRaw("Horizontal");
  const int direction = axis > kThreshold ? 1 : axis < -kThreshold ? -1 : 0;
  if (direction == direction_) return;
  direction_ = direction;
  // Told even outside a level, so that a stick let go in a menu holds no stale direction.
  IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr) return;
  if (RunArrows* arrows = ingame->gameObject().GetComponent<RunArrows>()) arrows->SetAxis(direction);
}

}  // namespace tandem
