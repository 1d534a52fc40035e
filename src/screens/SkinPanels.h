#pragma once

#include <optional>

namespace tandem {

namespace platform {
class Random;
}

/// The skin shop and popups as the screens beneath them reach them. The skins are built
/// on top of the screens, so the screens know them only through this; the scene wires the
/// skins' side into the screen manager (`UIManager::skinPanels`).
class SkinPanels {
 public:
  virtual ~SkinPanels() = default;

  /// Opens the skin shop.
  virtual void OpenShop() = 0;
  /// At the home screen's first showing in a run: may open the special offer, drawing its
  /// odds from `rng` only while the skin it offers is still locked.
  virtual void MayOfferSkin(platform::Random& rng) = 0;
  /// Announces `skin`, already unlocked and saved by the caller, in the new-skin popup.
  virtual void AnnounceSkin(int skin) = 0;
  /// Counts and stores one rewarded video watched to its end toward the skin that videos
  /// unlock; the skin it unlocked (stored, not yet announced), if any.
  virtual std::optional<int> RecordWatchedVideo() = 0;

 protected:
  SkinPanels() = default;
  SkinPanels(const SkinPanels&) = default;
  SkinPanels& operator=(const SkinPanels&) = default;
};

}  // namespace tandem
