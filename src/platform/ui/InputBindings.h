#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace tandem::platform {

class Button;

/// What keys, controller buttons and the hovering mouse do: the on-screen buttons they
/// hold down and the actions they run. Kept apart from the input device, so that a replay
/// runs the very bindings the window ran, with or without a window.
class InputBindings {
 public:
  /// A key code of the input backend (SDL's key codes on the desktop).
  using KeyCode = std::int32_t;
  /// A game-controller button of the input backend.
  using ControllerButton = int;
  using Action = std::function<void()>;
  using HoverAction = std::function<void(Button*)>;
  /// Runs with a flick's direction: dx -1 left or 1 right, dy -1 up or 1 down (one of them 0).
  using FlickAction = std::function<void(int dx, int dy)>;
  /// Whether a key action wants a Shift key held with its key.
  enum class Shift { Either, Without, With };

  /// Presses `button` while `key` is held.
  void BindKey(KeyCode key, Button& button) { keyButtons_[key] = &button; }
  void BindControllerButton(ControllerButton controllerButton, Button& button) {
    controllerButtons_[controllerButton] = &button;
  }
  /// Runs `action` on each press of `key`, with or without a Shift key held as `shift` asks.
  void OnKey(KeyCode key, Action action, Shift shift = Shift::Either) {
    keyActions_[key].push_back({shift, std::move(action)});
  }
  void OnControllerButtonPress(ControllerButton controllerButton, Action action) {
    controllerActions_[controllerButton].push_back(std::move(action));
  }
  /// Runs `action` with the button under the mouse (null for none) when that changes.
  void OnHover(HoverAction action) { hoverActions_.push_back(std::move(action)); }
  /// Runs `action` on each flick of a controller's stick.
  void OnStickFlick(FlickAction action) { flickActions_.push_back(std::move(action)); }
  /// Forgets the bindings to buttons (their scene is gone); the actions stay.
  void ClearButtonBindings() {
    keyButtons_.clear();
    controllerButtons_.clear();
  }

  /// The button `key` holds down; null when none.
  [[nodiscard]] Button* KeyButton(KeyCode key) const { return Find(keyButtons_, key); }
  [[nodiscard]] Button* ControllerButtonBinding(ControllerButton controllerButton) const {
    return Find(controllerButtons_, controllerButton);
  }
  /// The actions a press of `key` runs, with a Shift key held or not, in the order they
  /// were bound; empty when none.
  [[nodiscard]] std::vector<const Action*> KeyActions(KeyCode key, bool shifted) const {
    std::vector<const Action*> actions;
    if (const auto it = keyActions_.find(key); it != keyActions_.end())
      for (const KeyAction& bound : it->second)
        if (bound.shift == Shift::Either || (bound.shift == Shift::With) == shifted) actions.push_back(&bound.action);
    return actions;
  }
  [[nodiscard]] const std::vector<Action>& ControllerActions(ControllerButton controllerButton) const {
    return Actions(controllerActions_, controllerButton);
  }
  [[nodiscard]] const std::vector<HoverAction>& HoverActions() const { return hoverActions_; }
  [[nodiscard]] const std::vector<FlickAction>& FlickActions() const { return flickActions_; }

 private:
  template <class Key>
  static Button* Find(const std::map<Key, Button*>& map, Key key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
  }
  template <class Key>
  static const std::vector<Action>& Actions(const std::map<Key, std::vector<Action>>& map, Key key) {
    static const std::vector<Action> kNone;
    const auto it = map.find(key);
    return it == map.end() ? kNone : it->second;
  }

  std::map<KeyCode, Button*> keyButtons_;
  std::map<ControllerButton, Button*> controllerButtons_;
  struct KeyAction {
    Shift shift;
    Action action;
  };
  std::map<KeyCode, std::vector<KeyAction>> keyActions_;
  std::map<ControllerButton, std::vector<Action>> controllerActions_;
  std::vector<HoverAction> hoverActions_;
  std::vector<FlickAction> flickActions_;
};

}  // namespace tandem::platform
