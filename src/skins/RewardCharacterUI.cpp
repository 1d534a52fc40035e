/*
 * OnStart opens the popup for one skin and schedules the decline button by operation name. Use
 * writes the choice to the saved progress, passes it to the level's Manager if one is live and
 * corrects the shop's buttons when the shop is open; Back only hides the popup.
 */
#include "skins/RewardCharacterUI.h"

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "progress/GameController.h"
#include "screens/UIManager.h"
#include "skins/ShopUI.h"

namespace tandem {

RewardCharacterUI* RewardCharacterUI::Instance() {
  return instance.Resolve();
}

RewardCharacterUI::RewardCharacterUI(platform::GameObject& owner) : Component(owner) {
  // Invoke in OnStart finds the operation by this text, so the two names must stay the same.
  RegisterOperation("ShowNoThank", [this] { ShowNoThank(); });
}

RewardCharacterUI::~RewardCharacterUI() {
  instance.Release(*this);
}

void RewardCharacterUI::OnStart(int idCharacterUnlock) {
  gameObject().SetActive(true);
  idCharacterUnlock_ = idCharacterUnlock;
  // Exactly one picture stays on: skin 2 shows element 1 and hides element 0. An id outside the
  // list hides them all.
  for (std::size_t i = 0; i < characterReward.size(); ++i)
    if (characterReward[i] != nullptr)
      characterReward[i]->SetActive(static_cast<int>(i) == idCharacterUnlock - 1);
  if (noThankBtn != nullptr) noThankBtn->SetActive(false);
  // Earlier schedules stay: a second opening within 3 s may show the button sooner.
  Invoke("ShowNoThank", kNoThankDelay);
}

void RewardCharacterUI::ShowNoThank() {
  if (noThankBtn != nullptr) noThankBtn->SetActive(true);
}

void RewardCharacterUI::PressedUseBtn() {
  GameController::instance.Required().SetSkinUsing(idCharacterUnlock_);
  if (Manager* manager = Manager::instance.Maybe()) manager->SetStateCharacter(idCharacterUnlock_, false);
  gameObject().SetActive(false);
  // An open shop drew its buttons before this choice, so they are switched here to show the skin
  // as in use.
  if (ShopUI* shop = ShopUI::Instance(); shop != nullptr && shop->gameObject().ActiveSelf()) {
    if (shop->useBtn != nullptr) shop->useBtn->SetActive(false);
    if (shop->usedBtn != nullptr) shop->usedBtn->SetActive(true);
    if (shop->lockBtn != nullptr) shop->lockBtn->SetActive(false);
    if (shop->tryBtn != nullptr) shop->tryBtn->SetActive(false);
  }
}

void RewardCharacterUI::PressedBackBtn() { gameObject().SetActive(false); }

}  // namespace tandem
