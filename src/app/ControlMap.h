#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandem {

/// What a player can put on other keys and controller buttons: the in-level controls and
/// the shortcut keys. The menus' own keys (arrows, Tab, Enter, Esc) stay where they are,
/// so that a player can always find the way back.
enum class ControlAction { Left, Right, Jump, Push, Restart, Next, Home };
inline constexpr std::array<ControlAction, 7> kControlActions{ControlAction::Left,    ControlAction::Right,
                                                              ControlAction::Jump,    ControlAction::Push,
                                                              ControlAction::Restart, ControlAction::Next,
                                                              ControlAction::Home};

/// The keys and controller buttons of each action, named as the input backend spells
/// them ("Space", "Left Shift"; "a", "dpleft"), the first of each list the one hints
/// name. No key or button is on two actions; each action keeps at least one key, and one
/// controller button where it has any (the shortcuts have none).
class ControlMap {
 public:
  enum class Device { Keyboard, Controller };

  /// The game's own keys and buttons.
  [[nodiscard]] static const ControlMap& Defaults();
  /// The map stored as `text` (Encode's form). A damaged text, or one that breaks a rule
  /// above, gives nullopt and says why in `problem`: the caller keeps the defaults.
  [[nodiscard]] static std::optional<ControlMap> Parse(std::string_view text, std::string& problem);
  /// "jump.keys=Space,W,Up;jump.pads=a;...", names with bytes other than letters, digits
  /// and spaces written as %XX.
  [[nodiscard]] std::string Encode() const;

  [[nodiscard]] const std::vector<std::string>& Names(ControlAction action, Device device) const;
  /// Whether `action` takes controller buttons at all.
  [[nodiscard]] static bool HasPads(ControlAction action);
  /// Whether `name` may be put on an action: a key or button the backend knows that is
  /// not one the game keeps for itself (Esc and the controller's Back, which cancel a
  /// remapping; F3; Start and Guide).
  [[nodiscard]] static bool Assignable(Device device, std::string_view name);
  /// The backend's own spelling of `name` ("space" reads "Space"); empty when unknown.
  [[nodiscard]] static std::string Canonical(Device device, std::string_view name);

  /// Puts `name` first on `action`'s list. The one it replaces is not lost when `name`
  /// belonged to another action (or another place on this one): the two swap places, so
  /// every action keeps as many keys as it had. False, and nothing changes, when `name`
  /// may not be assigned or the action has no such list.
  bool Assign(ControlAction action, Device device, std::string_view name);

  /// "left", as the stored text and the card's buttons call it.
  [[nodiscard]] static std::string_view Id(ControlAction action);
  /// "Run left", as a player reads it.
  [[nodiscard]] static std::string_view Title(ControlAction action);

  bool operator==(const ControlMap&) const = default;

 private:
  /// keys_[action] and pads_[action], in kControlActions order.
  std::array<std::vector<std::string>, kControlActions.size()> keys_;
  std::array<std::vector<std::string>, kControlActions.size()> pads_;

  [[nodiscard]] std::vector<std::string>& List(ControlAction action, Device device);
  /// The first rule the map breaks, or empty.
  [[nodiscard]] std::string Broken() const;
};

}  // namespace tandem
