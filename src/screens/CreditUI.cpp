#include "screens/CreditUI.h"

#include "screens/Popup.h"
#include "screens/UIManager.h"

namespace tandem {

CreditUI* CreditUI::Instance() { return UIManager::Lookup(instance, &UIManager::creditPanel); }

CreditUI::~CreditUI() {
  if (instance == this) instance = nullptr;
}

void CreditUI::OnStart() {
  if (popup != nullptr) Popup::In(gameObject(), *popup);
}

void CreditUI::PressedBackBtn() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
}

}  // namespace tandem
