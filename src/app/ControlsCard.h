#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ControlMap.h"
#include "platform/scene/Component.h"

namespace tandem {

namespace platform {
class TextLabel;
}
class PlayerControls;

/// The controls card's table as the player's keys stand: each remappable action's keys
/// and controller buttons on buttons that start a remapping, the cell being remapped
/// saying what to press, and a line under the table saying how to finish or what the last
/// key did. Rewrites its labels when any of that changes.
class ControlsCard : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;

  /// One remappable cell: the label on its button.
  struct Cell {
    ControlAction action;
    ControlMap::Device device;
    platform::TextLabel* label = nullptr;
  };
  std::vector<Cell> cells;
  platform::TextLabel* message = nullptr;
  PlayerControls* controls = nullptr;

  /// A press on a cell: waits for its key or button, or stops waiting when it was waiting
  /// for this very cell.
  void PressedCell(ControlAction action, ControlMap::Device device);
  /// Writes every label now.
  void Refresh();

 private:
  struct Shown {
    int revision;
    bool waiting;
    ControlAction action;
    ControlMap::Device device;
    std::string message;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
  [[nodiscard]] Shown Now() const;
};

}  // namespace tandem
