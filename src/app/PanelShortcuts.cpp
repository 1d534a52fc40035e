#include "app/PanelShortcuts.h"

#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "screens/FocusNavigator.h"

namespace tandem {

bool PanelShortcuts::Press(platform::Runtime& runtime, Shortcut key) {
  FocusNavigator* focus = runtime.FindComponent<FocusNavigator>();
  platform::GameObject* top = focus != nullptr ? focus->TopPanel() : nullptr;
  if (top == nullptr || focus->TopGuarded()) return false;
  const auto* screen = top->GetComponent<ScreenRecord>();
  platform::Button* button = screen != nullptr ? screen->ShortcutButton(key) : nullptr;
  // Through the button, as a finger: a sponsor break, which makes every button beneath
  // it unpressable, holds the key back too.
  if (button == nullptr || !button->AcceptsPointer()) return false;
  button->PointerDown();
  button->PointerUp(true);
  return true;
}

void PanelShortcuts::Confirm(platform::Runtime& runtime) {
  if (FocusNavigator* focus = runtime.FindComponent<FocusNavigator>()) focus->Press();
}

}  // namespace tandem
