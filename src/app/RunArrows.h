#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace tandem {

namespace platform {
class Button;
}

/// Which way both characters run while several arrows may be held at once: the two
/// on-screen arrows (each by any number of fingers, keys or controller buttons) and the
/// stick. The arrow held last sets the direction; letting it go hands the run back to one
/// still held, and the run stops only when none is. Tells the in-level panel the
/// direction at each press and release while a level is on screen.
class RunArrows : public platform::Component {
 public:
  using Component::Component;

  /// Follows presses of the two on-screen arrows; called once, by the panel's builder.
  void Watch(platform::Button& left, platform::Button& right);
  /// The stick (with the d-pad and the axis keys): -1 left, 0 centred, 1 right.
  void SetAxis(int direction);
  /// -1 left, 0 standing, 1 right: what the level was last told.
  [[nodiscard]] int Direction() const { return told_; }

 private:
  void Update();

  platform::Button* left_ = nullptr;
  platform::Button* right_ = nullptr;
  /// When each way of holding a direction last began, as a count of presses.
  std::uint64_t leftSince_ = 0;
  std::uint64_t rightSince_ = 0;
  std::uint64_t axisSince_ = 0;
  std::uint64_t presses_ = 0;
  int axis_ = 0;
  int told_ = 0;
};

}  // namespace tandem
