#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"

namespace tandem::platform {

/// An on-screen button. The input backend (or a test, or the headless script) reports
/// pointer presses and releases on it; bound actions run in the order they were bound.
/// A button that is not interactable, or whose object is hidden, ignores the pointer.
class Button : public Component {
 public:
  explicit Button(GameObject& owner) : Component(owner) {}

  void OnPointerDown(std::function<void()> action) { down_.push_back(std::move(action)); }
  void OnPointerUp(std::function<void()> action) { up_.push_back(std::move(action)); }
  /// A press followed by a release still inside the button.
  void OnClick(std::function<void()> action) { click_.push_back(std::move(action)); }

  /// On.
  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  /// Interactable and shown: a pointer pressed now would reach it.
  [[nodiscard]] bool AcceptsPointer() const { return interactable_ && IsActiveAndEnabled(); }

  /// Pointers pressed on the button and not yet lifted.
  [[nodiscard]] int PressesHeld() const { return pressesHeld_; }

  /// A pointer went down on the button.
  void PointerDown();
  /// A pointer that went down on the button was lifted; `stillInside` when it was lifted
  /// over the button, which makes the press a click.
  void PointerUp(bool stillInside);

 private:
  static void RunAll(const std::vector<std::function<void()>>& actions);

  std::vector<std::function<void()>> down_;
  std::vector<std::function<void()>> up_;
  std::vector<std::function<void()>> click_;
  bool interactable_ = true;
  /// Pointers pressed on the button and not yet lifted (several fingers may press it).
  int pressesHeld_ = 0;
};

}  // namespace tandem::platform
