#include "services/VideoUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/services/RewardedVideo.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"

namespace tandem {

VideoUI::VideoUI(platform::GameObject& owner, platform::RewardedVideoProvider& provider)
    : Component(owner), provider_(provider) {}

VideoUI::~VideoUI() {
  instance.Release(*this);
}

void VideoUI::OnCreate() { instance.Claim(*this); }

bool VideoUI::IsOpen() const { return panel != nullptr && panel->ActiveSelf(); }

void VideoUI::ShowNotReady() {
  if (notReadyObj == nullptr) return;
  notReadyObj->SetActive(true);
  notReadyLeft_ = kNotReadyNoteTime;
}

void VideoUI::OnFrame() {
  if (notReadyObj != nullptr && notReadyObj->ActiveSelf()) {
    // Real time: the note also counts down while the game clock is held.
    notReadyLeft_ -= runtime().Time().UnscaledDeltaTime();
    if (notReadyLeft_ <= platform::kTimeEpsilon) notReadyObj->SetActive(false);
  }
  const auto playback = provider_.Showing();
  if (playback && !IsOpen()) Open();
  if (!playback) {
    if (IsOpen()) Close();
    return;
  }
  if (playback->length) {
    const double left = std::max(0.0, (*playback->length - playback->elapsed).Value());
    if (countdownTxt != nullptr)
      countdownTxt->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-9))));
    if (progressImg != nullptr)
      progressImg->SetFillAmount(static_cast<float>(playback->elapsed / *playback->length));
  } else if (countdownTxt != nullptr) {
    // No length to count down: say what ends it, not the title again.
    countdownTxt->SetText("The reward comes at the end");
  }
  if (progressObj != nullptr) progressObj->SetActive(playback->length.has_value());
}

void VideoUI::PressedCloseBtn() { provider_.CloseByViewer(); }

bool VideoUI::IsOwnButton(const platform::GameObject& object) const {
  // Walks up the parents, so a button at any depth below this component's object counts as its own
  // and stays usable during the break.
  for (const platform::GameObject* o = &object; o != nullptr; o = o->Parent())
    if (o == &gameObject()) return true;
  return false;
}

void VideoUI::BlockGameButtons() {
  // The break covers the whole window, as a real video does: nothing under it takes a
  // press, from a pointer, a key binding or a script.
  for (platform::Component* component : runtime().AllComponents()) {
    auto* button = dynamic_cast<platform::Button*>(component);
    // Buttons that are already uninteractable are not recorded, so the end of the break does not
    // enable something the game had disabled.
    if (button == nullptr || component->IsDestroyed() || !button->Interactable()) continue;
    if (IsOwnButton(button->gameObject())) continue;
    button->SetInteractable(false);
    blocked_.push_back(button);
  }
}

void VideoUI::RestoreGameButtons() {
  const auto& all = runtime().AllComponents();
  for (platform::Button* button : blocked_) {
    // A blocked button may have been destroyed during the break. Its pointer is only compared with
    // the current components and is used after a match.
    const bool alive = std::any_of(all.begin(), all.end(), [button](const platform::Component* c) {
      return c == button && !c->IsDestroyed();
    });
    if (alive) button->SetInteractable(true);
  }
  blocked_.clear();
}

void VideoUI::Open() {
  if (panel != nullptr) panel->SetActive(true);
  if (notReadyObj != nullptr) notReadyObj->SetActive(false);
  BlockGameButtons();
  // With the pause option off, the buttons stay blocked but clock and music run on.
  if (!provider_.PauseOnBackground()) return;
  // The flag pairs one Hold with one Release, so a clock hold taken elsewhere is not released by
  // Close.
  if (!paused_) runtime().Time().Hold();
  paused_ = true;
  // Only music that plays is paused, so that closing the break never starts music that was off.
  musicPaused_ = pauseMusic && pauseMusic();
}

void VideoUI::Close() {
  if (panel != nullptr) panel->SetActive(false);
  RestoreGameButtons();
  if (paused_) runtime().Time().Release();
  paused_ = false;
  if (musicPaused_ && resumeMusic) resumeMusic();
  musicPaused_ = false;
}

}  // namespace tandem
