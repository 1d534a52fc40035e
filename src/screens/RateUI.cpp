/*
 * Keeps the chosen star count and lights the pictures to match. Both buttons close through the
 * shared popup animation, and rating adds steps that run once the panel is hidden.
 */
#include "screens/RateUI.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "progress/GameController.h"
#include "screens/Popup.h"
#include "screens/UIManager.h"
#include "services/FirebaseManager.h"
#include "services/RateManager.h"

namespace tandem {

RateUI* RateUI::Instance() { return instance.Resolve(); }

RateUI::~RateUI() {
  instance.Release(*this);
}

void RateUI::OnStart() {
  if (popup != nullptr) Popup::In(gameObject(), *popup);
}

void RateUI::PressedStar(int count) {
  star = count;
  // A count of 3 lights elements 0 to 2 and darkens the rest.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i] != nullptr) stars[i]->SetActive(static_cast<int>(i) < count);
}

void RateUI::PressedRate() {
  if (popup == nullptr) return;
  // star is read when the close completes, not at the press.
  Popup::Out(gameObject(), *popup, [this] {
    if (FirebaseManager* analytics = FirebaseManager::instance.Maybe()) analytics->LogEvent("Rate_" + std::to_string(star));
    GameController::instance.Required().SetRate(1);
    if (RateManager* store = RateManager::instance.Maybe()) store->Open();
  });
}

void RateUI::PressedLater() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
}

}  // namespace tandem
