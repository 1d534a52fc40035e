#pragma once

namespace tandem {

/// The door a character pushes, as found on the object of the door zone it touches.
class ExitDoor {
 public:
  virtual ~ExitDoor() = default;

  /// A character in the zone pushed.
  virtual void OpenDoor() = 0;
  /// Whether the opening has finished; a character then stops pushing.
  [[nodiscard]] virtual bool IsOpened() const = 0;
};

}  // namespace tandem
