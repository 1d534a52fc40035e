#pragma once

namespace tandem {

namespace platform {
class GameObject;
}

/// The entrance of a hole (an object tagged "HoleIn"): a character touching it comes out
/// at the exit.
class HoleEntrance {
 public:
  virtual ~HoleEntrance() = default;

  /// Where the character comes out, or null when the hole has no exit.
  [[nodiscard]] virtual const platform::GameObject* Exit() const = 0;
};

}  // namespace tandem
