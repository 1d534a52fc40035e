#pragma once

namespace tandem {

namespace platform {
class AnimationController;
}

/// How a character moves, as its animation shows it.
enum class CharacterMotion {
  Standing,
  Running,
  /// Rising, or sinking slower than 3 units/s.
  Rising,
  /// Falling at 3 units/s or faster.
  Falling,
};

/// The one place that knows the parameter names and values of a character's animation
/// controller (the skins' pose selectors read them).
struct CharacterAnimation {
  static void Show(platform::AnimationController& animation, CharacterMotion motion);
  static void SetPushingHard(platform::AnimationController& animation, bool pushing);
  [[nodiscard]] static bool PushingHard(const platform::AnimationController& animation);
  /// The motion last shown; a value between two motions counts as the nearer one.
  [[nodiscard]] static CharacterMotion Shown(const platform::AnimationController& animation);
};

}  // namespace tandem
