#pragma once

namespace tandem {

namespace platform {
class GameObject;
}

/// The entrance of a hole (an object tagged "HoleIn"): a character touching it comes out
/// at the exit.
class HoleEntrance {
 public:
  /// Where the character comes out, or null when the hole has no exit.
  [[nodiscard]] virtual const platform::GameObject* Exit() const = 0;

 protected:
  ~HoleEntrance() = default;
};

}  // namespace tandem
