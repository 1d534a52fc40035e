/*
 * Drives two switches whose saved value and applied state change at different moments. A press
 * flips the value in GameController and starts the knob's slide; the slide's arrival sets the
 * picture and tells the sound manager. Opening the popup skips the slides and places knobs and
 * pictures straight from the saved values.
 */
#include "screens/SettingUI.h"

#include "audio/SoundAndAudioManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/tweens/Tweens.h"
#include "progress/GameController.h"
#include "screens/CreditUI.h"
#include "screens/Popup.h"
#include "screens/UIManager.h"

namespace tandem {
namespace {

// The two ends lie at x = 56 for on and x = -56 for off, measured from the track's middle.
float KnobX(bool on) { return on ? SettingUI::kKnobOffset : -SettingUI::kKnobOffset; }

void Place(platform::RectTransform* knob, bool on) {
  if (knob != nullptr) knob->SetAnchoredPosition({KnobX(on), knob->AnchoredPosition().y});
}

}  // namespace

SettingUI* SettingUI::Instance() { return instance.Resolve(); }

SettingUI::~SettingUI() {
  instance.Release(*this);
}

void SettingUI::OnStart() {
  const GameController& progress = GameController::instance.Required();
  if (popup != nullptr) Popup::In(gameObject(), *popup);
  // A slide still running would move the knob off the place set here; what it would have
  // applied on arrival is applied now instead.
  platform::Tweens& tweens = runtime().Tween();
  // A count above zero means a press was saved but its arrival never ran, so playback may still
  // follow the old setting.
  if (moveMusic != nullptr && tweens.Kill(moveMusic->gameObject()) > 0) ApplyMusic();
  if (moveSound != nullptr && tweens.Kill(moveSound->gameObject()) > 0) ApplySound();
  Place(moveMusic, progress.Music());
  // Needed even after the kill above, since ApplyMusic runs only if a slide was cut short.
  SetStateMusic();
  Place(moveSound, progress.SoundFx());
  SetStateSound();
}

void SettingUI::SetStateMusic() {
  if (moveBtnMusicImg != nullptr) moveBtnMusicImg->SetSprite(spriteMoveBtn[GameController::instance.Required().Music() ? 1 : 0]);
}

void SettingUI::SetStateSound() {
  if (moveBtnSoundImg != nullptr)
    moveBtnSoundImg->SetSprite(spriteMoveBtn[GameController::instance.Required().SoundFx() ? 1 : 0]);
}

void SettingUI::PressedMusicBtn() {
  GameController& progress = GameController::instance.Required();
  progress.SetMusic(!progress.Music());
  if (moveMusic != nullptr) Slide(*moveMusic, progress.Music(), &SettingUI::ApplyMusic);
}

void SettingUI::PressedSoundBtn() {
  GameController& progress = GameController::instance.Required();
  progress.SetSoundFx(!progress.SoundFx());
  if (moveSound != nullptr) Slide(*moveSound, progress.SoundFx(), &SettingUI::ApplySound);
}

// Both switches share this slide; the member pointer tells which of them to apply on arrival.
void SettingUI::Slide(platform::RectTransform& knob, bool on, void (SettingUI::*arrived)()) {
  platform::Tweens& tweens = runtime().Tween();
  // A second press turns the knob round: the last slide decides where it ends and what
  // is applied, and the first one's arrival is dropped.
  tweens.Kill(knob.gameObject());
  // The target comes from the saved setting, not from where the knob is: turned round at x = 20 on
  // its way to 56, it heads for -56. The slide is linked to this component because its callback
  // uses it.
  tweens.AnchorPos(knob, {KnobX(on), knob.AnchoredPosition().y}, kSlideDuration)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this, arrived] { (this->*arrived)(); });
}

void SettingUI::ApplyMusic() {
  // The picture does not depend on the sound manager, so it is set even when there is none.
  SetStateMusic();
  if (SoundAndAudioManager* sound = SoundAndAudioManager::instance.Maybe()) sound->SetStateMusic();
}

void SettingUI::ApplySound() {
  SetStateSound();
  if (SoundAndAudioManager* sound = SoundAndAudioManager::instance.Maybe()) sound->SetStateSoundFx();
}

void SettingUI::PressedCreditBtn() {
  if (CreditUI* credits = CreditUI::Instance()) credits->OnStart();
}

void SettingUI::PressedBackBtn() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
}

}  // namespace tandem
