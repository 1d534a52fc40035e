#pragma once

#include "platform/scene/Component.h"
#include "screens/SkinPanels.h"

namespace tandem {

/// The skins' side of SkinPanels: forwards what the screens ask to the shop, the special
/// offer and the new-skin popup, each found through the panel registry at the call.
class SkinPanelsLink : public platform::Component, public SkinPanels {
 public:
  explicit SkinPanelsLink(platform::GameObject& owner) : Component(owner) {}

  void OpenShop() override;
  /// While skin 2 is locked, one start in SpecialOfferUI::kOfferOdds opens the offer.
  void MayOfferSkin(platform::Random& rng) override;
  void AnnounceSkin(int skin) override;
  std::optional<int> RecordWatchedVideo() override;
};

}  // namespace tandem
