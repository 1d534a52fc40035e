#pragma once

#include <optional>
#include <string>

#include "app/ControlMap.h"
#include "platform/scene/Component.h"

namespace tandem {

/// The player's keys and controller buttons (a ControlMap kept in the progress store) and
/// a remapping in progress. The window binds what it holds and binds again after each
/// change (WindowControls, by Revision); while a remapping waits, every key and controller
/// button press comes here instead of doing what it is bound to.
class PlayerControls : public platform::Component {
 public:
  using Component::Component;
  /// Reads the stored map; a damaged one is read as the defaults, with a notice.
  void OnCreate() override;

  [[nodiscard]] const ControlMap& Map() const { return map_; }
  /// Counts every change of the map, so that what shows or binds it knows to follow.
  [[nodiscard]] int Revision() const { return revision_; }

  /// A remapping waiting for its key or button.
  struct Wait {
    ControlAction action;
    ControlMap::Device device;
  };
  /// Waits for the next key (or controller button) to put first on `action`.
  void BeginWait(ControlAction action, ControlMap::Device device);
  /// Ends a wait with no change (Esc, a closed card, another button pressed).
  void CancelWait();
  [[nodiscard]] const std::optional<Wait>& Waiting() const { return waiting_; }
  /// A key (by the backend's name) was pressed while waiting: Esc cancels, a key of the
  /// game's own is refused (the wait goes on), any other becomes the action's; a press
  /// while waiting for a controller button cancels.
  void KeyPressed(const std::string& name);
  /// The same for a controller button: Back cancels.
  void ControllerButtonPressed(const std::string& name);
  /// Every action back on its default keys and buttons.
  void ResetToDefaults();

  /// What the card says under its table: how to finish or cancel a wait, or what the last
  /// key pressed did; empty for nothing.
  [[nodiscard]] const std::string& Message() const { return message_; }

 private:
  /// A key or button for the wait, which it may not end.
  void Pressed(const std::string& name);
  void Changed(ControlMap map);

  ControlMap map_ = ControlMap::Defaults();
  int revision_ = 0;
  std::optional<Wait> waiting_;
  std::string message_;
};

}  // namespace tandem
