/*
 * Shows one skin per page, with curIndex_ serving as both page number and skin number. Opening
 * hides the home screen and starts on the skin in use; the arrows move the index, slide the
 * content and let SetStateBtn choose between use, used, lock and try. Ownership, the video count
 * and the skin in use live in GameController, so they outlast the panel. A watched video comes
 * back through AdsManager to WatchedVideo, which either unlocks the skin or lends it for a level.
 */
#include "skins/ShopUI.h"

#include <algorithm>
#include <string>

#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "screens/HomeUI.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "skins/RewardCharacterUI.h"

namespace tandem {
namespace {

void Show(platform::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// Skin 0 is owned from the start and needs no entry in skinUnlock; the others count as owned once
// listed there.
bool Owned(int skin) {
  if (skin == 0) return true;
  const auto& skins = GameController::instance.Required().skinUnlock;
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

}  // namespace

std::string ShopUI::VideoCountText() {
  return std::to_string(GameController::instance.Required().WatchAds()) + "/" + std::to_string(kVideosForSkin);
}

// Counts the video, and returns true only for the one that reaches the goal: going from 6 to 7
// grants the skin, going from 7 to 8 returns false. The new count is stored before the test, so
// VideoCountText already includes this video.
bool ShopUI::RecordWatchedVideo() {
  GameController& progress = GameController::instance.Required();
  progress.SetWatchAds(progress.WatchAds() + 1);
  // Exactly the seventh: later videos grant nothing more.
  if (progress.WatchAds() != kVideosForSkin) return false;
  // Keeps the skin from being listed and saved twice; the result is true either way.
  if (!Owned(kVideoSkin)) {
    progress.skinUnlock.push_back(kVideoSkin);
    progress.SaveIntList(GameplayVariables::skinUnlock, progress.skinUnlock);
  }
  return true;
}

bool ShopUI::CountWatchedVideo() {
  if (!RecordWatchedVideo()) return false;
  if (RewardCharacterUI* reward = RewardCharacterUI::Instance()) reward->OnStart(kVideoSkin);
  return true;
}

ShopUI* ShopUI::Instance() { return instance.Resolve(); }

ShopUI::~ShopUI() {
  instance.Release(*this);
}

void ShopUI::ShowPage() {
  if (content == nullptr) return;
  const platform::Vector2 at = content->AnchoredPosition();
  // Page n lies n page widths to the right, so the content moves left by as much: page 2 puts x at
  // minus two widths. The height stays as authored.
  content->SetAnchoredPosition({static_cast<float>(curIndex_) * -kPageWidth, at.y});
}

void ShopUI::OnStart() {
  GameController& progress = GameController::instance.Required();
  // Strictly greater: level 10 grants nothing yet, level 11 does. The ownership test keeps later
  // openings from adding the skin again.
  if (progress.LevelPlay() > kProgressSkinLevel && !Owned(kProgressSkin)) {
    // Reached past level 10 without the result panel granting it (a skip): silently now.
    progress.skinUnlock.push_back(kProgressSkin);
    progress.SaveIntList(GameplayVariables::skinUnlock, progress.skinUnlock);
  }
  gameObject().SetActive(true);
  if (HomeUI* home = HomeUI::Instance()) {
    Show(home->characterHomeUI, false);
    home->gameObject().SetActive(false);
  }
  if (content != nullptr) content->SetAnchoredPosition({0.0f, 0.0f});
  Show(useBtn, false);
  Show(rightBtn, true);
  Show(tryBtn, false);
  Show(lockBtn, false);
  Show(leftBtn, false);
  // The shop opens on the skin in use, so "used" is the right state without a call to SetStateBtn.
  Show(usedBtn, true);
  // Must come before ShowPage, which places the content by this index.
  curIndex_ = progress.SkinUsing();
  ShowPage();
  if (curIndex_ == kPages - 1) {
    Show(rightBtn, false);
    Show(leftBtn, true);
  } else {
    Show(leftBtn, curIndex_ != 0);
    Show(rightBtn, true);
  }
}

void ShopUI::PressedLeftBtn() {
  // No lower bound is tested here: the hidden left button on page 0 is what keeps the index from
  // going below zero. The right button guards the last page in the same way.
  --curIndex_;
  Show(leftBtn, curIndex_ != 0);
  Show(rightBtn, true);
  ShowPage();
  SetStateBtn();
}

void ShopUI::PressedRightBtn() {
  ++curIndex_;
  Show(rightBtn, curIndex_ != kPages - 1);
  Show(leftBtn, true);
  ShowPage();
  SetStateBtn();
}

void ShopUI::SetStateBtn() {
  // An index without a page leaves the buttons as they were.
  if (curIndex_ < 0 || curIndex_ >= kPages) return;
  if (Owned(curIndex_)) {
    const bool inUse = GameController::instance.Required().SkinUsing() == curIndex_;
    Show(useBtn, !inUse);
    Show(usedBtn, inUse);
    Show(lockBtn, false);
    Show(tryBtn, false);
    return;
  }
  Show(useBtn, false);
  Show(usedBtn, false);
  // Skin 1 is earned by progress only; skin 2 can be tried and earned by videos.
  Show(lockBtn, curIndex_ == kProgressSkin);
  Show(tryBtn, curIndex_ == kVideoSkin);
  if (curIndex_ == kVideoSkin && videoWatchTxt != nullptr) videoWatchTxt->SetText(VideoCountText());
}

void ShopUI::PressedUseBtn() {
  GameController::instance.Required().SetSkinUsing(curIndex_);
  if (Manager* manager = Manager::instance.Maybe()) manager->SetStateCharacter(curIndex_, false);
  Show(useBtn, false);
  Show(usedBtn, true);
}

void ShopUI::PressedWatchAdsBtn() {
  // Without the ad service the press does nothing, and Required below is reached only when an
  // instance exists.
  if (AdsManager::instance.Maybe() == nullptr) return;
  // Looked up when the reward comes rather than captured: the service outlives this panel.
  AdsManager::instance.Required().ShowRewardedAd(
      [] {
        // By the time the reward comes the panel may be gone; the lookup then gives null and the
        // reward is not counted.
        if (ShopUI* shop = ShopUI::Instance()) shop->WatchedVideo();
      },
      nullptr);
}

void ShopUI::WatchedVideo() {
  if (CountWatchedVideo()) {
    if (Manager* manager = Manager::instance.Maybe()) manager->SetStateCharacter(kVideoSkin, false);
    // The skin is now owned but not yet chosen, so "use" is offered; accepting it in the popup
    // that CountWatchedVideo opened turns this into "used".
    Show(useBtn, true);
    Show(usedBtn, false);
    Show(lockBtn, false);
    Show(tryBtn, false);
    return;
  }
  // Not yet owned: skin 2 for the next level, which starts at once.
  if (Manager* manager = Manager::instance.Maybe()) manager->SetStateCharacter(kVideoSkin, true);
  if (videoWatchTxt != nullptr) videoWatchTxt->SetText(VideoCountText());
  // Goes back first, so that the home screen is active and set up again before its play button is
  // pressed from here.
  PressedBackBtn();
  if (HomeUI* home = HomeUI::Instance()) home->PressedPlayBtn();
}

void ShopUI::PressedBackBtn() {
  gameObject().SetActive(false);
  // Undoes what OnStart did to the home screen, then lets it set itself up again.
  if (HomeUI* home = HomeUI::Instance()) {
    Show(home->characterHomeUI, true);
    home->gameObject().SetActive(true);
    home->OnStart();
  }
}

}  // namespace tandem
