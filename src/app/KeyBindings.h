#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ControlMap.h"
#include "app/panels/IngameScreen.h"
#include "screens/FocusNavigator.h"

namespace tandem {

/// The game's keys and controller buttons, the one table of them: the window binds them
/// (names as SDL spells them), and the tutorial hints and the controls card name them
/// from here, so what a player reads is what a key does. The remappable ones are the
/// defaults of the player's ControlMap.
namespace key_bindings {

/// The keys and controller buttons each remappable action has until the player moves
/// them (ControlMap::Defaults), first the one the hints name.
struct DefaultControl {
  ControlAction action;
  const char* name;
};
inline constexpr DefaultControl kDefaultKeys[] = {
    {ControlAction::Left, "Left"},  {ControlAction::Left, "A"},    {ControlAction::Right, "Right"},
    {ControlAction::Right, "D"},    {ControlAction::Jump, "Space"}, {ControlAction::Jump, "W"},
    {ControlAction::Jump, "Up"},    {ControlAction::Push, "E"},     {ControlAction::Push, "Return"},
    {ControlAction::Restart, "R"},  {ControlAction::Next, "N"},     {ControlAction::Home, "H"}};
inline constexpr DefaultControl kDefaultPads[] = {{ControlAction::Left, "dpleft"},
                                                  {ControlAction::Right, "dpright"},
                                                  {ControlAction::Jump, "a"},
                                                  {ControlAction::Push, "x"},
                                                  {ControlAction::Push, "b"}};

/// The in-level button an action holds down while its key is held; null for a shortcut.
[[nodiscard]] platform::Button* IngameScreen::*ButtonOf(ControlAction action);
/// The shortcut an action's keys click on the screen on top; nullopt for an in-level one.
[[nodiscard]] std::optional<Shortcut> ShortcutOf(ControlAction action);
/// Which way an action's keys push the raw Horizontal axis: -1, 1, or 0 for none.
[[nodiscard]] float AxisOf(ControlAction action);

/// Controller buttons that do a shortcut on the screen on top; not remappable.
struct ShortcutPad {
  const char* pad;
  Shortcut shortcut;
};
inline constexpr ShortcutPad kShortcutPads[] = {{"start", Shortcut::Start}};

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
/// Keys and controller buttons a remapping cannot take: they cancel it, or do what no
/// action may cover (the pause, the frame-time readout, the controller's Start and Guide).
inline constexpr const char* kReservedKeys[] = {"Escape", "F3"};
inline constexpr const char* kReservedPads[] = {"back", "start", "guide"};

/// How a player reads a key's SDL name: "←" for "Left", "Enter" for "Return".
[[nodiscard]] std::string KeyLabel(std::string_view key);
/// How a player reads a controller button's name: "A" for "a", "d-pad ←" for "dpleft".
[[nodiscard]] std::string PadLabel(std::string_view pad);
/// The keys or controller buttons of `action` in `map`, as a player reads them, first
/// the main one.
[[nodiscard]] std::vector<std::string> LabelsOf(const ControlMap& map, ControlAction action, ControlMap::Device device);
/// "Space, W or ↑".
[[nodiscard]] std::string OneOf(const std::vector<std::string>& labels);

}  // namespace key_bindings
}  // namespace tandem
