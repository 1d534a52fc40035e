#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/panels/IngameScreen.h"
#include "screens/FocusNavigator.h"

namespace tandem {

/// The game's keys and controller buttons, the one table of them: the window binds them
/// (names as SDL spells them), and the tutorial hints and the controls card name them
/// from here, so what a player reads is what a key does.
namespace key_bindings {

/// A key or controller button that presses one of the in-level buttons while held.
struct ControlKey {
  const char* key;
  platform::Button* IngameScreen::*button;
};
inline constexpr ControlKey kControlKeys[] = {
    {"Left", &IngameScreen::left},  {"A", &IngameScreen::left},     {"Right", &IngameScreen::right},
    {"D", &IngameScreen::right},    {"Space", &IngameScreen::jump}, {"W", &IngameScreen::jump},
    {"Up", &IngameScreen::jump},    {"E", &IngameScreen::push},     {"Return", &IngameScreen::push}};
inline constexpr ControlKey kControlPads[] = {{"dpleft", &IngameScreen::left},
                                              {"dpright", &IngameScreen::right},
                                              {"a", &IngameScreen::jump},
                                              {"x", &IngameScreen::push},
                                              {"b", &IngameScreen::push}};

/// A key that clicks what the screen on top binds to a shortcut.
struct ShortcutKey {
  const char* key;
  Shortcut shortcut;
};
inline constexpr ShortcutKey kShortcutKeys[] = {{"R", Shortcut::Restart}, {"N", Shortcut::Next}, {"H", Shortcut::Home}};
inline constexpr ShortcutKey kShortcutPads[] = {{"start", Shortcut::Start}};

/// The menu focus: a key and a controller button per direction, the keys and buttons that
/// press the focused button and those that go back.
struct MoveKey {
  const char* key;
  const char* pad;
  FocusNavigator::Direction direction;
};
inline constexpr MoveKey kMenuMoves[] = {{"Up", "dpup", FocusNavigator::Direction::Up},
                                         {"Down", "dpdown", FocusNavigator::Direction::Down},
                                         {"Left", "dpleft", FocusNavigator::Direction::Left},
                                         {"Right", "dpright", FocusNavigator::Direction::Right}};
/// Tab goes to the next button, Shift+Tab to the previous one.
inline constexpr const char* kMenuNextKey = "Tab";
inline constexpr const char* kMenuPressKeys[] = {"Return", "Space", "Keypad Enter"};
inline constexpr const char* kMenuPressPads[] = {"a"};
inline constexpr const char* kMenuBackKeys[] = {"Escape"};
inline constexpr const char* kMenuBackPads[] = {"b"};
/// Open and close the pause menu in a level.
inline constexpr const char* kPauseKey = "Escape";
inline constexpr const char* kPausePad = "back";
/// Shows and hides the frame-time readout.
inline constexpr const char* kFrameTimeKey = "F3";

/// How a player reads a key's SDL name: "←" for "Left", "Enter" for "Return".
[[nodiscard]] std::string KeyLabel(std::string_view key);
/// How a player reads a controller button's name: "A" for "a", "d-pad ←" for "dpleft".
[[nodiscard]] std::string PadLabel(std::string_view pad);
/// The keys, or with `pads` the controller buttons, that hold `button`, as a player reads
/// them, in table order.
[[nodiscard]] std::vector<std::string> LabelsOf(platform::Button* IngameScreen::*button, bool pads);
/// "Space, W or ↑".
[[nodiscard]] std::string OneOf(const std::vector<std::string>& labels);

}  // namespace key_bindings
}  // namespace tandem
