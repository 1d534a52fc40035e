#include "screens/FocusPause.h"

#include "platform/scene/Runtime.h"
#include "screens/PauseUI.h"

namespace tandem {

void FocusPause::OnFrame() {
  // Told every frame while the focus is away, so a level that starts behind another
  // window is held as soon as it runs.
  const bool focused = runtime().App().Focused();
  if (focused == wasFocused_ && focused) return;
  wasFocused_ = focused;
  if (PauseUI* pause = PauseUI::instance.Maybe()) pause->SetFocusLost(!focused);
}

}  // namespace tandem
