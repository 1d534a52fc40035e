/*
 * Hands each request from the screens to the panel that answers it. A panel the registry cannot
 * find is skipped, so its request quietly does nothing.
 */
#include "skins/SkinPanelsLink.h"

#include <algorithm>

#include "platform/Random.h"
#include "progress/GameController.h"
#include "skins/RewardCharacterUI.h"
#include "skins/ShopUI.h"
#include "skins/SpecialOfferUI.h"

namespace tandem {

void SkinPanelsLink::OpenShop() {
  if (ShopUI* shop = ShopUI::Instance()) shop->OnStart();
}

void SkinPanelsLink::MayOfferSkin(platform::Random& rng) {
  const auto& skins = GameController::instance.Required().skinUnlock;
  // The lock test comes first, so once skin 2 is owned no number is drawn from rng at all.
  if (std::find(skins.begin(), skins.end(), ShopUI::kVideoSkin) == skins.end() &&
      rng.Range(0, SpecialOfferUI::kOfferOdds) == 0)
    if (SpecialOfferUI* offer = SpecialOfferUI::Instance()) offer->OnStart();
}

void SkinPanelsLink::AnnounceSkin(int skin) {
  if (RewardCharacterUI* reward = RewardCharacterUI::Instance()) reward->OnStart(skin);
}

std::optional<int> SkinPanelsLink::RecordWatchedVideo() {
  if (!ShopUI::RecordWatchedVideo()) return std::nullopt;
  return ShopUI::kVideoSkin;
}

}  // namespace tandem
