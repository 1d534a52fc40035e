/*
 * Runs the offer from its pop-in to the rewarded video and on to the next level. A video watched
 * to its end is counted first, since the count decides whether the skin is worn on trial, then the
 * skin is put on, and only then does the offer close and play begin.
 */
#include "skins/SpecialOfferUI.h"

#include <string>

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "screens/HomeUI.h"
#include "screens/Popup.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "skins/ShopUI.h"

namespace tandem {

SpecialOfferUI* SpecialOfferUI::Instance() { return instance.Resolve(); }

SpecialOfferUI::~SpecialOfferUI() {
  instance.Release(*this);
}

void SpecialOfferUI::OnStart() {
  if (popup != nullptr) Popup::In(gameObject(), *popup);
  else gameObject().SetActive(true);
  if (watchAdsTxt != nullptr) watchAdsTxt->SetText(ShopUI::VideoCountText());
}

void SpecialOfferUI::PressedTryBtn() {
  // Without an ads service the press does nothing and the offer stays open.
  if (AdsManager::instance.Maybe() == nullptr) return;
  // Looked up when the reward comes rather than captured: the service outlives this panel.
  AdsManager::instance.Required().ShowRewardedAd(
      [] {
        if (SpecialOfferUI* offer = SpecialOfferUI::Instance()) offer->WatchedVideo();
      },
      nullptr);
}

void SpecialOfferUI::WatchedVideo() {
  // The seventh video makes skin 2 the characters' own: worn without a trial.
  const bool isTry = !ShopUI::CountWatchedVideo();
  if (Manager* manager = Manager::instance.Maybe()) manager->SetStateCharacter(ShopUI::kVideoSkin, isTry);
  // Captures nothing and looks the home screen up when it runs, so Popup::Out can hold it without
  // keeping a pointer to this panel.
  auto playNext = [] {
    if (HomeUI* home = HomeUI::Instance()) home->PressedPlayBtn();
  };
  if (popup != nullptr) {
    Popup::Out(gameObject(), *popup, playNext);
  } else {
    gameObject().SetActive(false);
    playNext();
  }
}

void SpecialOfferUI::PressedBackBtn() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
  else gameObject().SetActive(false);
}

}  // namespace tandem
