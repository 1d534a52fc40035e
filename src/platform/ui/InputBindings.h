#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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
  /// Forgets every binding, action and axis key, to bind them anew (keys remapped); a
  /// capture stays.
  void Clear() {
    ClearButtonBindings();
    keyActions_.clear();
    controllerActions_.clear();
    hoverActions_.clear();
    flickActions_.clear();
    axisKeys_.clear();
    axisControllerButtons_.clear();
  }

  /// Makes `key` (or a controller button) push the raw Horizontal axis by `value` while
  /// held; the backend sums what is held.
  void BindAxisKey(KeyCode key, float value) { axisKeys_[key] = value; }
  void BindAxisControllerButton(ControllerButton controllerButton, float value) {
    axisControllerButtons_[controllerButton] = value;
  }
  /// What `key` adds to the Horizontal axis while held; 0 for none.
  [[nodiscard]] float AxisKey(KeyCode key) const { return Value(axisKeys_, key); }
  [[nodiscard]] float AxisControllerButton(ControllerButton controllerButton) const {
    return Value(axisControllerButtons_, controllerButton);
  }

  /// Where every key and controller button press goes while a remapping waits for one.
  struct Capture {
    std::function<void(KeyCode key, bool shifted)> key;
    std::function<void(ControllerButton controllerButton)> controllerButton;
  };
  /// From now on each key and controller button press runs only `capture` (as its one
  /// action, so that a recorder notes it and a replay plays it): no button bound to it
  /// is pressed, nothing else it is bound to runs and stick flicks do nothing, until
  /// EndCapture.
  void BeginCapture(Capture capture) { capture_ = std::move(capture); }
  void EndCapture() { capture_.reset(); }
  [[nodiscard]] bool Capturing() const { return capture_.has_value(); }

  /// The button `key` holds down; null when none, or while a capture runs.
  [[nodiscard]] Button* KeyButton(KeyCode key) const { return capture_ ? nullptr : Find(keyButtons_, key); }
  [[nodiscard]] Button* ControllerButtonBinding(ControllerButton controllerButton) const {
    return capture_ ? nullptr : Find(controllerButtons_, controllerButton);
  }
  /// The actions a press of `key` runs, with a Shift key held or not, in the order they
  /// were bound; empty when none. Copies: an action may bind anew.
  [[nodiscard]] std::vector<Action> KeyActions(KeyCode key, bool shifted) const {
    if (capture_) {
      auto capture = capture_->key;
      return {[capture, key, shifted] {
        if (capture) capture(key, shifted);
      }};
    }
    std::vector<Action> actions;
    if (const auto it = keyActions_.find(key); it != keyActions_.end())
      for (const KeyAction& bound : it->second)
        if (bound.shift == Shift::Either || (bound.shift == Shift::With) == shifted) actions.push_back(bound.action);
    return actions;
  }
  [[nodiscard]] std::vector<Action> ControllerActions(ControllerButton controllerButton) const {
    if (capture_) {
      auto capture = capture_->controllerButton;
      return {[capture, controllerButton] {
        if (capture) capture(controllerButton);
      }};
    }
    const auto it = controllerActions_.find(controllerButton);
    return it == controllerActions_.end() ? std::vector<Action>{} : it->second;
  }
  [[nodiscard]] const std::vector<HoverAction>& HoverActions() const { return hoverActions_; }
  /// Empty while a capture runs.
  [[nodiscard]] const std::vector<FlickAction>& FlickActions() const {
    static const std::vector<FlickAction> kNone;
    return capture_ ? kNone : flickActions_;
  }

 private:
  template <class Key>
  static Button* Find(const std::map<Key, Button*>& map, Key key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
  }
  template <class Key>
  static float Value(const std::map<Key, float>& map, Key key) {
    const auto it = map.find(key);
    return it == map.end() ? 0.0f : it->second;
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
  std::map<KeyCode, float> axisKeys_;
  std::map<ControllerButton, float> axisControllerButtons_;
  std::optional<Capture> capture_;
};

}  // namespace tandem::platform
