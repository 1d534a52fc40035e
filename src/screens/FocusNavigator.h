#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/CanvasRect.h"
#include "platform/Component.h"

namespace tandem {

namespace platform {
class Button;
}

/// Keyboard and controller use of the menus: a visible focus that moves between the
/// pressable buttons of the screen on top, a press of the focused button, and a way back.
/// The focus mark shows only once a key or controller button has been used, so the
/// mouse and touch see the screens as they are drawn. Screens without an entry here (the
/// in-level controls) leave their keys to their own bindings.
class FocusNavigator : public platform::Component {
 public:
  enum class Direction { Up, Down, Left, Right };

  explicit FocusNavigator(platform::GameObject& owner) : Component(owner) {}

  /// A screen whose buttons take the focus while `panel` is shown, in drawing order:
  /// the last one added that is shown is on top. `buttons` are in reading order; the
  /// first pressable one takes the focus when the screen comes up. `back` is what Esc or
  /// B does there (nothing when empty).
  void AddScreen(platform::GameObject& panel, std::vector<platform::Button*> buttons, std::function<void()> back = {});

  /// Moves the focus to the nearest pressable button in that direction.
  void Move(Direction direction);
  /// Moves the focus to the next pressable button in reading order, round to the first.
  void Next();
  /// Presses and releases the focused button, as a finger tapping it would.
  void Press();
  /// The back action of the screen on top.
  void Back();
  /// The mouse is over `button` (null: over none): a button of the screen on top takes
  /// the focus and shows it, as its hovered look; elsewhere the mark goes.
  void Hover(const platform::Button* button);

  /// The focused button, or null when no listed screen is shown.
  [[nodiscard]] platform::Button* Focused();
  /// Keeps the focus mark on the focused button.
  void OnFrame() override;

  /// The focus mark; placed over the focused button while shown.
  platform::GameObject* ring = nullptr;
  /// How far the mark reaches beyond the button on every side, canvas units; 18.
  static constexpr float kRingMargin = 18.0f;

 private:
  struct Screen {
    platform::GameObject* panel;
    std::vector<platform::Button*> buttons;
    std::function<void()> back;
  };

  [[nodiscard]] Screen* Top();
  /// Shown, interactable and with its middle on the screen (not on a page slid away).
  [[nodiscard]] bool Pressable(const platform::Button& button);
  [[nodiscard]] platform::CanvasRect Canvas() const;
  [[nodiscard]] platform::CanvasRect RectOf(const platform::Button& button) const;
  /// Makes sure the screen on top has a focused button if any is pressable; false if none.
  bool Settle();
  void Focus(platform::Button* button);

  std::vector<Screen> screens_;
  /// The focus each screen had last, so that closing a popup returns to its opener.
  std::map<const platform::GameObject*, platform::Button*> focus_;
  Screen* current_ = nullptr;
  bool visible_ = false;
};

}  // namespace tandem
