#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "audio/SoundAndAudioManager.h"

namespace tandem::clip_names {

/// Names under which ClipLibrary keeps the synthesized clips.
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kLand = "land";
inline constexpr std::string_view kDie = "die";
inline constexpr std::string_view kPushDoor = "pushDoor";
inline constexpr std::string_view kOpenDoor = "openDoor";
inline constexpr std::string_view kWinGame = "winGame";
inline constexpr std::string_view kBtnClick = "btnClick";

/// Looping music tracks, the candidates for the background music.
inline constexpr std::string_view kMeadow = "meadow";
inline constexpr std::string_view kDusk = "dusk";

/// A sound effect: the name of its clip and the sound manager's field that holds it.
struct EffectClip {
  std::string_view name;
  platform::AudioClip SoundAndAudioManager::*field;
};

/// Every sound effect, in the order they are synthesized: the one list of them.
inline constexpr std::array kEffectClips{
    EffectClip{kJump, &SoundAndAudioManager::jump},         EffectClip{kLand, &SoundAndAudioManager::land},
    EffectClip{kDie, &SoundAndAudioManager::die},           EffectClip{kPushDoor, &SoundAndAudioManager::pushDoor},
    EffectClip{kOpenDoor, &SoundAndAudioManager::openDoor}, EffectClip{kWinGame, &SoundAndAudioManager::winGame},
    EffectClip{kBtnClick, &SoundAndAudioManager::btnClick}};

/// The names of kEffectClips, in its order.
inline constexpr auto kEffects = [] {
  std::array<std::string_view, kEffectClips.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kEffectClips[i].name;
  return names;
}();
inline constexpr std::array kMusic{kMeadow, kDusk};

}  // namespace tandem::clip_names
