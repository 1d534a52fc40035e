/*
 * Passes opening and closing to the shared popup animation; without a box neither happens.
 */
#include "screens/PopupUI.h"

#include "screens/Popup.h"

namespace tandem {

void PopupUI::OnStart() {
  if (popup != nullptr) Popup::In(gameObject(), *popup);
}

void PopupUI::PressedBackBtn() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
}

}  // namespace tandem
