#include "screens/FocusPause.h"

#include "platform/Runtime.h"
#include "screens/PauseUI.h"

namespace tandem {

void FocusPause::OnFrame() {
  const bool focused = runtime().App().Focused();
  if (focused == wasFocused_) return;
  wasFocused_ = focused;
  if (PauseUI::instance != nullptr) PauseUI::instance->SetFocusLost(!focused);
}

}  // namespace tandem
