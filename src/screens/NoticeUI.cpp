/*
 * Pops the notice in and out; without a popup box, opening it and both buttons do nothing.
 */
#include "screens/NoticeUI.h"

#include "screens/Popup.h"
#include "screens/UIManager.h"
#include "services/RateManager.h"

namespace tandem {

NoticeUI* NoticeUI::Instance() { return instance.Resolve(); }

NoticeUI::~NoticeUI() {
  instance.Release(*this);
}

void NoticeUI::OnStart() {
  if (popup != nullptr) Popup::In(gameObject(), *popup);
}

void NoticeUI::PressedBackBtn() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
}

void NoticeUI::PressedRateBtn() {
  if (popup == nullptr) return;
  // The store page is opened by the callback given to Popup::Out, and the manager is looked up
  // only then.
  Popup::Out(gameObject(), *popup, [] {
    if (RateManager* store = RateManager::instance.Maybe()) store->Open();
  });
}

}  // namespace tandem
