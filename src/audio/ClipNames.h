#pragma once

#include <array>
#include <string_view>

namespace tandem::clip_names {

/// Names under which ClipLibrary keeps the synthesized clips; the sound effects match
/// the sound manager's clip fields.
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

inline constexpr std::array kEffects{kJump, kLand, kDie, kPushDoor, kOpenDoor, kWinGame, kBtnClick};
inline constexpr std::array kMusic{kMeadow, kDusk};

}  // namespace tandem::clip_names
