/*
 * Brings stored option values back to ones the game can hold: volumes are clamped and rounded to a
 * step, sizes and speeds snap to the nearest listed choice.
 */
#include "progress/PlayerOptions.h"

#include <algorithm>
#include <cstdlib>

namespace tandem {

int PlayerOptions::ValidVolume(int percent) {
  const int clamped = std::clamp(percent, 0, kMaxVolume);
  // Half a step is added before the integer division to round: 84 becomes 80, 85 becomes 90.
  return (clamped + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

int PlayerOptions::Nearest(const std::array<int, 3>& choices, int value) {
  int best = choices.front();
  for (const int choice : choices)
    // Compared in long long: a stored value may be anywhere in int's range.
    if (std::llabs(static_cast<long long>(choice) - value) < std::llabs(static_cast<long long>(best) - value))
      best = choice;
  return best;
}

int PlayerOptions::NextChoice(const std::array<int, 3>& choices, int value) {
  // Nearest returns a listed choice, so the find cannot miss: in kTextSizes 110 counts as 100 and
  // leads to 125.
  const auto at = std::find(choices.begin(), choices.end(), Nearest(choices, value));
  return at + 1 == choices.end() ? choices.front() : *(at + 1);
}

PlayerOptions PlayerOptions::Valid() const {
  PlayerOptions valid = *this;
  valid.musicVolume = ValidVolume(musicVolume);
  valid.soundFxVolume = ValidVolume(soundFxVolume);
  valid.textSize = Nearest(kTextSizes, textSize);
  valid.assistSpeed = Nearest(kAssistSpeeds, assistSpeed);
  return valid;
}

std::string PlayerOptions::Percent(int percent) { return std::to_string(percent) + "%"; }

}  // namespace tandem
