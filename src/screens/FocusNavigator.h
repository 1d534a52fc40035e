#pragma once

#include <functional>
#include <vector>

#include "platform/ui/CanvasRect.h"
#include "platform/scene/Component.h"
#include "platform/Seconds.h"

namespace tandem {

namespace platform {
class Button;
}

/// Keyboard and controller use of the menus: a visible focus that moves between the
/// pressable buttons of the screen on top, a press of the focused button, and a way back.
/// The focus mark shows only once a key or controller button has been used, so the
/// mouse and touch see the screens as they are drawn. Every screen is listed here, in
/// drawing order, so that the screen on top is known even when it has no menu focus of
/// its own (the in-level controls keep their own keys).
class FocusNavigator : public platform::Component {
 public:
  enum class Direction { Up, Down, Left, Right };
  /// How a screen takes the menu keys.
  enum class Rule {
    /// Its own key bindings drive it (the in-level controls): no menu focus; the menu
    /// keys do nothing on it.
    OwnKeys,
    /// The focus starts on its first pressable button each time the screen opens.
    Menu,
    /// A popup that can open over a press meant for the screen beneath: until the player
    /// moves the focus it rests on the first button, the harmless choice, or on none
    /// while that one is hidden; and for kOpeningGuard after it opens no key does
    /// anything on it.
    OpensByItself,
  };

  explicit FocusNavigator(platform::GameObject& owner) : Component(owner) {}

  /// A screen whose buttons take the focus while `panel` is shown, in drawing order:
  /// the last one added that is shown is on top. `buttons` are in reading order. `back`
  /// is what Esc or B does there (nothing when empty).
  void AddScreen(platform::GameObject& panel, std::vector<platform::Button*> buttons, std::function<void()> back = {},
                 Rule rule = Rule::Menu);

  /// Moves the focus to the nearest pressable button in that direction.
  void Move(Direction direction);
  /// Moves the focus to the next pressable button in reading order, round to the first.
  void Next();
  /// Moves the focus to the previous pressable button in reading order, round to the last.
  void Previous();
  /// Presses and releases the focused button, as a finger tapping it would.
  void Press();
  /// The back action of the screen on top.
  void Back();
  /// The mouse is over `button` (null: over none): a button of the screen on top takes
  /// the focus and shows it, as its hovered look; elsewhere the mark goes.
  void Hover(const platform::Button* button);

  /// The focused button, or null when the screen on top has none.
  [[nodiscard]] platform::Button* Focused();
  /// The panel of the screen on top, or null when none is shown.
  [[nodiscard]] platform::GameObject* TopPanel();
  /// Whether the screen on top takes no key now: it opened by itself moments ago.
  [[nodiscard]] bool TopGuarded();
  /// Keeps the focus mark on the focused button.
  void OnFrame() override;

  /// The focus mark; placed over the focused button while shown.
  platform::GameObject* ring = nullptr;
  /// How far the mark reaches beyond the button on every side, canvas units; 18.
  static constexpr float kRingMargin = 18.0f;
  /// How long a popup that opened by itself ignores every key, real seconds; 0.3. A key
  /// pressed for the screen beneath as it opened lands on nothing.
  static constexpr platform::Seconds kOpeningGuard{0.3};

 private:
  struct Screen {
    platform::GameObject* panel;
    std::vector<platform::Button*> buttons;
    std::function<void()> back;
    Rule rule;
    /// Shown when last looked at.
    bool shown = false;
    /// When it was seen to open, on this navigator's real-time clock.
    platform::Seconds openedAt{};
    /// The player moved the focus since it opened.
    bool picked = false;
    platform::Button* focused = nullptr;
  };

  /// Notes the screens that opened since the last look: each starts its focus afresh.
  void Observe();
  [[nodiscard]] Screen* Top();
  /// The screen on top, unless it takes no key now (OwnKeys, or guarded).
  [[nodiscard]] Screen* KeyScreen();
  [[nodiscard]] bool Guarded(const Screen& screen) const;
  /// Shown, interactable and with its middle on the screen (not on a page slid away).
  [[nodiscard]] bool Pressable(const platform::Button& button);
  [[nodiscard]] platform::CanvasRect Canvas() const;
  [[nodiscard]] platform::CanvasRect RectOf(const platform::Button& button) const;
  /// Makes sure the screen on top has a focused button if any may have it; false if none.
  bool Settle();
  /// The player's choice of `button` on the screen on top.
  void Pick(platform::Button* button);
  /// Next or previous in reading order.
  void Step(int by);

  std::vector<Screen> screens_;
  Screen* current_ = nullptr;
  bool visible_ = false;
  /// Real seconds since the navigator began: the guard runs while the game clock stands.
  platform::Seconds clock_{};
};

}  // namespace tandem
