#pragma once

#include <array>
#include <string_view>

namespace tandem {

/// Every key of the preference store. Stored data depends on these strings: never rename.
struct GameplayVariables {
  static constexpr std::string_view music = "Music";
  static constexpr std::string_view soundfx = "SoundFx";
  static constexpr std::string_view language = "Language";
  static constexpr std::string_view levelPlay = "LevelPlay";
  static constexpr std::string_view bestLevel = "BestLevel";
  static constexpr std::string_view levelUnlock = "LevelUnlock";
  static constexpr std::string_view skinUnlock = "SkinUnlock";
  static constexpr std::string_view watchAds = "WatchAds";
  static constexpr std::string_view isFirstPlay = "IsFirstPlay";
  static constexpr std::string_view haveRate = "HaveRate";
  static constexpr std::string_view passTutHeld = "PassTutHeld";
  static constexpr std::string_view skinUsing = "SkinUsing";
  /// 0 keeps this machine's analytics log off, like --no-analytics; absent or 1: on.
  static constexpr std::string_view analytics = "Analytics";
  // The Options page (PlayerOptions): absent means the default.
  static constexpr std::string_view musicVolume = "MusicVolume";
  static constexpr std::string_view soundFxVolume = "SoundFxVolume";
  static constexpr std::string_view textSize = "TextSize";
  static constexpr std::string_view characterMarks = "CharacterMarks";
  static constexpr std::string_view reducedMotion = "ReducedMotion";
  static constexpr std::string_view assistSpeed = "AssistSpeed";
  /// The remapped keys and controller buttons, as a text; absent: the default ones.
  static constexpr std::string_view controls = "Controls";

  /// Every key above; a copy of a player's settings copies these.
  static constexpr std::array<std::string_view, 20> all = {
      music,       soundfx,       language,   levelPlay,      bestLevel,     levelUnlock, skinUnlock,
      watchAds,    isFirstPlay,   haveRate,   passTutHeld,    skinUsing,     analytics,   musicVolume,
      soundFxVolume, textSize,    characterMarks, reducedMotion, assistSpeed, controls};
};

}  // namespace tandem
