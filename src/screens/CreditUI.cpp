/*
 * Runs the pop-in on opening and the pop-out on back, each skipped while popup is null.
 */
#include "screens/CreditUI.h"

#include "screens/Popup.h"
#include "screens/UIManager.h"

namespace tandem {

CreditUI* CreditUI::Instance() { return instance.Resolve(); }

CreditUI::~CreditUI() {
  instance.Release(*this);
}

void CreditUI::OnStart() {
  if (popup != nullptr) Popup::In(gameObject(), *popup);
}

void CreditUI::PressedBackBtn() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
}

}  // namespace tandem
