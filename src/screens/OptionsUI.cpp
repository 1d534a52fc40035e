/*
 * Changes one stored player option per press and shows the result. A press copies the current
 * options, alters one field and passes the copy to Change, which stores it and rewrites the labels
 * from the store, so the page shows what was kept rather than what was asked for.
 */
#include "screens/OptionsUI.h"

#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "screens/Popup.h"

namespace tandem {
namespace {

void Show(platform::TextLabel* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

std::string OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

PlayerOptions OptionsUI::Current() const {
  const GameController* progress = GameController::instance.Maybe();
  return progress != nullptr ? progress->Options() : PlayerOptions{};
}

// Without a progress store the change is dropped, and Refresh writes the defaults again.
void OptionsUI::Change(const PlayerOptions& options) {
  if (GameController* progress = GameController::instance.Maybe()) progress->SetOptions(options);
  Refresh();
}

// The labels are written before the pop-in, so the page does not appear with old values.
void OptionsUI::OnStart() {
  Refresh();
  if (popup != nullptr) Popup::In(gameObject(), *popup);
}

void OptionsUI::PressedBackBtn() {
  if (popup != nullptr) Popup::Out(gameObject(), *popup);
}

// The sign of steps gives the direction: -1 lowers the volume by one kVolumeStep.
void OptionsUI::PressedMusic(int steps) {
  PlayerOptions options = Current();
  options.musicVolume += steps * PlayerOptions::kVolumeStep;
  Change(options);
}

void OptionsUI::PressedSound(int steps) {
  PlayerOptions options = Current();
  options.soundFxVolume += steps * PlayerOptions::kVolumeStep;
  Change(options);
}

void OptionsUI::PressedTextSize() {
  PlayerOptions options = Current();
  options.textSize = PlayerOptions::NextChoice(PlayerOptions::kTextSizes, options.textSize);
  Change(options);
}

void OptionsUI::PressedSpeed() {
  PlayerOptions options = Current();
  options.assistSpeed = PlayerOptions::NextChoice(PlayerOptions::kAssistSpeeds, options.assistSpeed);
  Change(options);
}

void OptionsUI::PressedMarks() {
  PlayerOptions options = Current();
  options.characterMarks = !options.characterMarks;
  Change(options);
}

void OptionsUI::PressedMotion() {
  PlayerOptions options = Current();
  options.reducedMotion = !options.reducedMotion;
  Change(options);
}

void OptionsUI::Refresh() {
  const PlayerOptions options = Current();
  Show(musicValue, PlayerOptions::Percent(options.musicVolume));
  Show(soundValue, PlayerOptions::Percent(options.soundFxVolume));
  Show(textSizeValue, PlayerOptions::Percent(options.textSize));
  Show(marksValue, OnOff(options.characterMarks));
  Show(motionValue, OnOff(options.reducedMotion));
  Show(speedValue, PlayerOptions::Percent(options.assistSpeed));
}

}  // namespace tandem
