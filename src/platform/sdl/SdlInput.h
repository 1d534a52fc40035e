#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/InputBindings.h"

namespace tandem::platform {

class Button;
class Runtime;

/// Turns SDL events into game input. Poll() drains the event queue once a frame, before
/// the runtime's frame; everything that touches the game is posted with PostInput, so it
/// runs in the frame's input step.
///
/// - Quit requests the application's quit; a resize sets the runtime's Screen; the
///   window's keyboard focus is the application's focus.
/// - Mouse and touch: a press hits the topmost active, interactable Button under it
///   (drawn last wins); that pointer keeps its button until it is lifted, even when it
///   slides off, and the release tells whether it ended inside. Each finger and the mouse
///   are tracked apart, so two buttons can be held at once.
/// - Keys and controller buttons bound to a Button press and release it like a pointer
///   that stays inside (key repeats are ignored); OnKey actions run on a key press.
/// - The raw axis "Horizontal" is -1..1 from the axis keys and controller buttons of the
///   bindings (arrows, A/D and the d-pad's sides unless rebound) and the controllers' left
///   stick (with a dead zone), summed and clamped; it is posted whenever it changes.
/// - A push of a controller's left stick well away from the middle is a flick (up, down,
///   left or right), once until the stick comes back near the middle: the menus move
///   their focus with it.
/// - Which kind of input was used last (pointer, keyboard, controller) is posted to the
///   runtime's Input whenever it changes.
class SdlInput {
 public:
  /// An SDL key code (SDL_Keycode), e.g. from KeyFromName("Left").
  using KeyCode = InputBindings::KeyCode;
  /// An SDL game-controller button (SDL_GameControllerButton), e.g. from
  /// ControllerButtonFromName("a").
  using ControllerButton = InputBindings::ControllerButton;

  /// Told of everything Poll hands the game, in the order it is posted: a recorder writes
  /// it down, and a replay that posts the same plays the same game.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void ButtonDown(Button& button) = 0;
    /// `inside`: lifted over the button, which makes the press a click.
    virtual void ButtonUp(Button& button, bool inside) = 0;
    /// A key press that runs the actions bound to `key`, with a Shift key held or not
    /// (its button binding is reported apart, as ButtonDown).
    virtual void KeyActions(KeyCode key, bool shifted) = 0;
    virtual void ControllerActions(ControllerButton controllerButton) = 0;
    /// A flick of a controller's stick ran the flick actions (dx, dy as they get them).
    virtual void StickFlick(int dx, int dy) = 0;
    /// The mouse moved onto `button` (null: off every button) and the hover actions ran.
    virtual void Hover(Button* button) = 0;
    /// The Horizontal axis took `value`.
    virtual void Axis(float value) = 0;
  };

  /// Stick deflection, 0..1, below which the stick reads as centred; 0.25.
  static constexpr float kStickDeadZone = 0.25f;
  /// Stick deflection, 0..1, past which a push counts as a flick; 0.6.
  static constexpr float kStickFlick = 0.6f;
  /// Stick deflection, 0..1, within which the stick is back and may flick again; 0.35.
  static constexpr float kStickRearm = 0.35f;
  /// Name of the axis fed by keys, sticks and d-pads.
  static constexpr const char* kHorizontalAxis = "Horizontal";

  /// Starts SDL's event and game-controller parts.
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Presses `button` while `key` is held. The button must be a component of the runtime
  /// polled; once it is destroyed the binding does nothing.
  void BindKey(KeyCode key, Button& button);
  void BindControllerButton(ControllerButton controllerButton, Button& button);
  /// Whether a key action wants a Shift key held with its key.
  using Shift = InputBindings::Shift;
  /// Runs `action` on each press of `key` (not on repeats), with or without a Shift key
  /// held as `shift` asks.
  void OnKey(KeyCode key, std::function<void()> action, Shift shift = Shift::Either);
  /// Runs `action` with the button under the mouse (null for none) each time the mouse
  /// moves onto another one; touches do not hover.
  void OnHover(std::function<void(Button*)> action);
  /// Runs `action(dx, dy)` on each flick of a controller's left stick: dx -1 left or 1
  /// right, dy -1 up or 1 down (one of them 0).
  void OnStickFlick(std::function<void(int dx, int dy)> action);
  /// Runs `action` on each press of a controller button, on any controller.
  void OnControllerButtonPress(ControllerButton controllerButton, std::function<void()> action);
  /// Makes `key` push the Horizontal axis by `value` while held (replacing the default).
  void BindAxisKey(KeyCode key, float value);
  /// Forgets every key, controller and pointer binding to buttons (e.g. on a scene load);
  /// axis keys and OnKey actions stay.
  void ClearButtonBindings();
  /// The key, controller and hover bindings made above, for a replay to run.
  [[nodiscard]] InputBindings& Bindings();

  /// Tells `listener` (null: nobody) of every input handed to the game; it must outlive
  /// its use.
  void SetListener(Listener* listener);
  /// Whether keys, pointers, controllers and the window's focus and size reach the game;
  /// on. Off, only quitting is handled: a replay brings its own.
  void TakeGameInput(bool take);

  /// Whether the window's focus becomes the application's focus; on. Scripted runs turn
  /// it off: where the focus goes on a test display must not change what they play.
  void FollowFocus(bool follow);

  /// Handles every pending SDL event for `runtime`.
  void Poll(Runtime& runtime);

  /// Game controllers open now.
  [[nodiscard]] int ControllerCount() const;
  /// The current value of the Horizontal axis as the inputs make it.
  [[nodiscard]] float Horizontal() const;

  /// SDL's key code for a key name ("Left", "A", "Space", "F3"); 0 when unknown.
  [[nodiscard]] static KeyCode KeyFromName(std::string_view name);
  /// SDL's controller button for a name ("a", "b", "start", "dpleft"); -1 when unknown.
  [[nodiscard]] static ControllerButton ControllerButtonFromName(std::string_view name);
  /// The names KeyFromName and ControllerButtonFromName read back; empty when unknown.
  [[nodiscard]] static std::string KeyName(KeyCode key);
  [[nodiscard]] static std::string ControllerButtonName(ControllerButton controllerButton);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandem::platform
