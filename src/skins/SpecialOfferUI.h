#pragma once

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The special offer on the home screen while skin 2 is locked: a rewarded video that
/// counts toward the seven that unlock it and plays the next level wearing it.
class SpecialOfferUI : public platform::Component {
 public:
  inline static PanelInstance<SpecialOfferUI, &UIManager::specialOfferPanel> instance;
  /// Found through the panel registry on first use, then cached.
  static SpecialOfferUI* Instance();

  explicit SpecialOfferUI(platform::GameObject& owner) : Component(owner) {}
  ~SpecialOfferUI() override;

  /// Pops the offer in with the current video count.
  void OnStart();
  /// Asks for a rewarded video; the offer stays open until one is watched to its end.
  void PressedTryBtn();
  /// Pops the offer out.
  void PressedBackBtn();

  /// The box the pop-in and pop-out scale.
  platform::GameObject* popup = nullptr;
  platform::TextLabel* watchAdsTxt = nullptr;

  /// One home-screen start in kOfferOdds opens the offer while skin 2 is locked; 7.
  static constexpr int kOfferOdds = 7;

 private:
  void WatchedVideo();
};

}  // namespace tandem
