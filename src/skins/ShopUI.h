#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class RectTransform;
class TextLabel;
}  // namespace platform

/// The skin shop: one page per skin, with the use button on an owned skin, a padlock on
/// skin 1 until progress earns it, and on skin 2 a try button whose videos count toward
/// the seven that unlock it and, until then, put it on both characters for one level.
class ShopUI : public platform::Component {
 public:
  inline static PanelInstance<ShopUI, &UIManager::shopPanel> instance;
  /// Found through the panel registry on first use, then cached.
  static ShopUI* Instance();

  explicit ShopUI(platform::GameObject& owner) : Component(owner) {}
  ~ShopUI() override;

  /// Grants skin 1 if progress has earned it, then opens on the page of the skin in use.
  void OnStart();
  void PressedLeftBtn();
  void PressedRightBtn();
  /// Shows the buttons that fit the page in view.
  void SetStateBtn();
  /// Makes the skin in view the skin in use.
  void PressedUseBtn();
  /// Asks for a rewarded video toward skin 2.
  void PressedWatchAdsBtn();
  /// Closes the shop and shows the home screen again.
  void PressedBackBtn();
  [[nodiscard]] int CurIndex() const { return curIndex_; }

  /// Counts and stores one rewarded video watched to its end, from whichever screen: the
  /// one that brings the count to kVideosForSkin unlocks skin 2 and stores that too. True
  /// for that one.
  static bool RecordWatchedVideo();
  /// RecordWatchedVideo, and for the video that unlocks skin 2 its popup at once.
  static bool CountWatchedVideo();
  /// The video count as the shop and the offer show it: "3/7".
  [[nodiscard]] static std::string VideoCountText();

  platform::GameObject* useBtn = nullptr;
  platform::GameObject* lockBtn = nullptr;
  platform::GameObject* usedBtn = nullptr;
  platform::GameObject* tryBtn = nullptr;
  platform::TextLabel* videoWatchTxt = nullptr;
  platform::GameObject* leftBtn = nullptr;
  platform::GameObject* rightBtn = nullptr;
  /// Holds the pages side by side; page i is in view at anchored x = i × -kPageWidth.
  platform::RectTransform* content = nullptr;

  /// Width of one page in the anchored position of `content`, canvas units; 2000.
  static constexpr float kPageWidth = 2000.0f;
  /// Pages, one per skin; 3.
  static constexpr int kPages = 3;
  /// Skin earned by progress, once the level to play is past kProgressSkinLevel; 1 and 10.
  static constexpr int kProgressSkin = 1;
  static constexpr int kProgressSkinLevel = 10;
  /// Skin earned by videos, and how many; 2 and 7.
  static constexpr int kVideoSkin = 2;
  static constexpr int kVideosForSkin = 7;

 private:
  /// The try button's video was watched to its end.
  void WatchedVideo();
  void ShowPage();
  int curIndex_ = 0;
};

}  // namespace tandem
