#pragma once

#include <array>
#include <string>

namespace tandem {

/// The player's choices on the Options page, as stored. The defaults are today's game:
/// with every field at its default nothing looks, sounds or plays differently.
struct PlayerOptions {
  /// Music and sound-effect volumes, percent in steps of kVolumeStep; 100. The music and
  /// sound switches still silence them.
  int musicVolume = 100;
  int soundFxVolume = 100;
  /// Size of hints, panel texts and labels, percent of their designed size: one of
  /// kTextSizes; 100.
  int textSize = 100;
  /// A shape over each character, so that the two are told apart without colour; off.
  bool characterMarks = false;
  /// No background scrolling, ambient sway or screen-wide motion beyond a fade; off.
  bool reducedMotion = false;
  /// Speed of the game clock, physics included, percent: one of kAssistSpeeds; 100.
  int assistSpeed = 100;

  /// Step of the volumes, percent; 10.
  static constexpr int kVolumeStep = 10;
  static constexpr int kMaxVolume = 100;
  static constexpr std::array<int, 3> kTextSizes{100, 125, 150};
  static constexpr std::array<int, 3> kAssistSpeeds{100, 80, 60};

  /// `percent` within 0..100, at the nearest step.
  [[nodiscard]] static int ValidVolume(int percent);
  /// The choice of `choices` nearest to `value` (the first of two as near).
  [[nodiscard]] static int Nearest(const std::array<int, 3>& choices, int value);
  /// The choice after `value` in `choices`, round to the first.
  [[nodiscard]] static int NextChoice(const std::array<int, 3>& choices, int value);

  /// Every field at a value it may hold.
  [[nodiscard]] PlayerOptions Valid() const;
  /// "80%": how a percentage is shown.
  [[nodiscard]] static std::string Percent(int percent);

  bool operator==(const PlayerOptions&) const = default;
};

}  // namespace tandem
