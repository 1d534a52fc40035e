/*
 * Drains the SDL event queue and turns it into button presses, bound actions and one axis value
 * for the runtime. Handle sorts the events and updates the held keys, the controller states and
 * the table of pressed buttons at once, while button calls and actions are posted as closures that
 * run later. A listener hears of a press, an action or an axis change just before it is posted, so
 * both see the same order. The handlers need the runtime pointer that Poll sets and clears, and
 * the axis is worked out once, after the last event.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/CanvasLayout.h"
#include "platform/sdl/SdlDeleter.h"

namespace tandem::platform {
namespace {

/// Full deflection of an SDL controller axis.
constexpr float kAxisRange = 32767.0f;

/// One pointer: the mouse, a finger on a touch device, a key or a controller button.
enum class PointerKind { Mouse, Finger, Key, Controller };
using PointerId = std::tuple<PointerKind, std::int64_t, std::int64_t>;

// Looks the button up by address among the runtime's components and reads it only after a match,
// so a pointer to a button that has since been removed can be asked about. One marked destroyed
// but still listed counts as gone.
bool IsLive(const Runtime& runtime, const Button* button) {
  const auto& all = runtime.AllComponents();
  return std::any_of(all.begin(), all.end(),
                     [button](const Component* c) { return c == button && !c->IsDestroyed(); });
}

// The right and bottom edges lie outside: a rectangle at x 10 with width 20 holds 10 but not 30,
// so a point on the border of two neighbours belongs to one of them.
bool Contains(const ScreenRect& r, float x, float y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

/// A stick position with the dead zone cut out and the rest stretched back to 0..1.
float ApplyDeadZone(float v) {
  // With a dead zone of 0.25, 0.2 gives 0, 0.625 gives (0.625 - 0.25) / 0.75 = 0.5 and -0.625
  // gives -0.5. Stretching the rest lets the value grow from 0 at the zone's edge instead of
  // jumping.
  const float magnitude = std::abs(v);
  if (magnitude < SdlInput::kStickDeadZone) return 0.0f;
  const float scaled = std::min(1.0f, (magnitude - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone));
  return std::copysign(scaled, v);
}

// What is remembered of one controller. The handle stays null when the entry was made by a button
// or stick event instead of by opening the device.
struct ControllerState {
  std::unique_ptr<SDL_GameController, SdlDeleter> handle;
  float stick = 0.0f;
  /// The left stick unclipped, -1..1 each way (y grows downwards), for flicks.
  float stickX = 0.0f;
  float stickY = 0.0f;
  // Cleared by a flick and set again once both axes are inside kStickRearm. The gap up to
  // kStickFlick keeps a stick trembling around one threshold from flicking again and again.
  bool flickArmed = true;
  /// The buttons held, for those that push the Horizontal axis (the d-pad's sides).
  std::set<int> held;
};

}  // namespace

struct SdlInput::Impl {
  // The SDL subsystem flags that really started, so that the destructor quits just those; 0 when
  // none did.
  std::uint32_t started = 0;
  InputBindings bindings;
  Input::Device lastDevice = Input::Device::Pointer;
  std::set<KeyCode> heldKeys;
  // The button each pointer holds down. The map does not own the buttons, so IsLive is asked
  // before one is used.
  std::map<PointerId, Button*> pressed;
  Button* hovered = nullptr;
  Listener* listener = nullptr;
  bool takeGameInput = true;
  std::map<SDL_JoystickID, ControllerState> controllers;
  float lastHorizontal = 0.0f;

  // Valid during one Poll.
  Runtime* runtime = nullptr;
  bool followFocus = true;
  std::optional<CanvasLayout> layout;

  // Built on the first hit test or pointer release that needs it and shared by the later ones of
  // the same Poll; a Poll without any builds none.
  const CanvasLayout& Layout() {
    if (!layout) layout = CanvasLayout::Build(*runtime, runtime->Display().Width(), runtime->Display().Height());
    return *layout;
  }

  Button* HitTest(float x, float y) {
    const auto& elements = Layout().Elements();
    // Elements are in drawing order, so going backwards meets the topmost first. One without a
    // usable button does not block the search: a press on a picture reaches the button beneath it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      if (!Contains(it->rect, x, y)) continue;
      for (const auto& component : it->object->Components()) {
        auto* button = dynamic_cast<Button*>(component.get());
        if (button != nullptr && button->IsActiveAndEnabled() && button->Interactable()) return button;
      }
    }
    return nullptr;
  }

  void Press(const PointerId& pointer, Button* button) {
    // A pointer that already holds a button cannot take a second one before its release. Null is
    // the normal result of a hit test that found nothing.
    if (button == nullptr || pressed.contains(pointer) || !IsLive(*runtime, button)) return;
    pressed[pointer] = button;
    if (listener != nullptr) listener->ButtonDown(*button);
    Runtime& rt = *runtime;
    // The closure runs after Poll has cleared the runtime member, so it holds the runtime itself.
    // The button is checked again there, because input that ran before it may have destroyed it.
    rt.PostInput([&rt, button] {
      if (IsLive(rt, button)) button->PointerDown();
    });
  }

  /// `at` is where a mouse or finger was lifted; keys and controller buttons end inside.
  void Release(const PointerId& pointer, std::optional<SDL_FPoint> at) {
    const auto it = pressed.find(pointer);
    if (it == pressed.end()) return;
    Button* button = it->second;
    // Forgotten before the liveness check, so the pointer is free for a new press even when its
    // button is gone.
    pressed.erase(it);
    if (!IsLive(*runtime, button)) return;
    bool inside = true;
    if (at) {
      const CanvasLayout::Element* element = Layout().Find(button->gameObject());
      // A button that no longer has an element in the layout counts as lifted outside.
      inside = element != nullptr && Contains(element->rect, at->x, at->y);
    }
    if (listener != nullptr) listener->ButtonUp(*button, inside);
    Runtime& rt = *runtime;
    rt.PostInput([&rt, button, inside] {
      if (IsLive(rt, button)) button->PointerUp(inside);
    });
  }

  // Opposite inputs cancel and equal ones do not add up past the end: with the default keys, Left
  // and D together give 0, Left with the stick at 0.5 gives -0.5, and D with Right gives 1.
  [[nodiscard]] float Horizontal() const {
    float value = 0.0f;
    for (const KeyCode key : heldKeys) value += bindings.AxisKey(key);
    for (const auto& [id, c] : controllers) {
      value += c.stick;
      for (const int button : c.held) value += bindings.AxisControllerButton(button);
    }
    return std::clamp(value, -1.0f, 1.0f);
  }

  void Used(Input::Device device) {
    if (device == lastDevice) return;
    lastDevice = device;
    Runtime& rt = *runtime;
    rt.PostInput([&rt, device] { rt.Inputs().SetLastDevice(device); });
  }

  void OnKeyDown(const SDL_KeyboardEvent& key) {
    // Besides SDL's repeats, a second key-down without a key-up between them is dropped, so one
    // hold runs its actions once.
    if (key.repeat != 0 || heldKeys.contains(key.keysym.sym)) return;
    heldKeys.insert(key.keysym.sym);
    Used(Input::Device::Keyboard);
    const bool shifted = (key.keysym.mod & KMOD_SHIFT) != 0;
    const auto actions = bindings.KeyActions(key.keysym.sym, shifted);
    if (!actions.empty() && listener != nullptr) listener->KeyActions(key.keysym.sym, shifted);
    // The key's actions are posted before its button press, and so come first in the input step.
    for (const auto& action : actions) runtime->PostInput(action);
    if (Button* button = bindings.KeyButton(key.keysym.sym)) Press({PointerKind::Key, key.keysym.sym, 0}, button);
  }

  void OnKeyUp(const SDL_KeyboardEvent& key) {
    // A key-up whose key-down was never taken, say because game input was off then, ends here.
    if (heldKeys.erase(key.keysym.sym) == 0) return;
    Release({PointerKind::Key, key.keysym.sym, 0}, std::nullopt);
  }

  void OnControllerButton(const SDL_ControllerButtonEvent& e, bool down) {
    // A synthetic or not yet announced controller still counts, for its axis and buttons.
    ControllerState& state = controllers[e.which];
    // Kept for every button, bound or not; Horizontal asks the bindings what each one is worth.
    if (down)
      state.held.insert(e.button);
    else
      state.held.erase(e.button);
    const PointerId pointer{PointerKind::Controller, e.which, e.button};
    if (!down) {
      Release(pointer, std::nullopt);
      return;
    }
    Used(Input::Device::Controller);
    const auto actions = bindings.ControllerActions(e.button);
    if (!actions.empty() && listener != nullptr) listener->ControllerActions(e.button);
    for (const auto& action : actions) runtime->PostInput(action);
    if (Button* button = bindings.ControllerButtonBinding(e.button)) Press(pointer, button);
  }

  void OnStick(const SDL_ControllerAxisEvent& e) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    ControllerState& state = controllers[e.which];
    // SDL's axis goes down to -32768, which divided by 32767 falls just below -1, hence the clamp.
    const float value = std::clamp(static_cast<float>(e.value) / kAxisRange, -1.0f, 1.0f);
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
      state.stick = ApplyDeadZone(value);
      state.stickX = value;
    } else {
      state.stickY = value;
    }
    // Movement inside the dead zone does not count as use, so a drifting stick cannot take over
    // from the keyboard or mouse.
    if (std::abs(value) >= kStickDeadZone) Used(Input::Device::Controller);
    const float x = std::abs(state.stickX), y = std::abs(state.stickY);
    if (std::max(x, y) < kStickRearm) {
      state.flickArmed = true;
    } else if (state.flickArmed && std::max(x, y) >= kStickFlick) {
      state.flickArmed = false;
      // The axis pushed further decides, and x wins a tie: x 0.5 with y -0.7 gives (0, -1), an
      // upward flick.
      const int dx = x >= y ? (state.stickX < 0.0f ? -1 : 1) : 0;
      const int dy = x >= y ? 0 : (state.stickY < 0.0f ? -1 : 1);
      if (!bindings.FlickActions().empty() && listener != nullptr) listener->StickFlick(dx, dy);
      for (const auto& action : bindings.FlickActions()) runtime->PostInput([action, dx, dy] { action(dx, dy); });
    }
  }

  // SDL announces a new controller by device index but names it by instance id in all later
  // events, so the entry is filed under the instance id. An entry that already exists keeps its
  // stick and held buttons.
  void OnControllerAdded(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    controllers[id].handle.reset(handle);
  }

  void OnControllerRemoved(SDL_JoystickID id) {
    // Dropping the entry also drops its stick and held buttons, so the axis lets go of them at the
    // end of this Poll.
    controllers.erase(id);
    std::vector<PointerId> held;
    for (const auto& [pointer, button] : pressed)
      if (std::get<0>(pointer) == PointerKind::Controller && std::get<1>(pointer) == id) held.push_back(pointer);
    // The pointers were gathered first because Release erases from the map that the loop above
    // walks.
    for (const PointerId& pointer : held) Release(pointer, std::nullopt);
  }

  /// Quitting and the window's own events; true when `e` was one.
  bool HandleWindow(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: runtime->App().RequestQuit(); return true;
      case SDL_WINDOWEVENT:
        // Ignored window events still return true, as they have been dealt with; quitting is
        // handled above this check and so works in a replay too.
        if (!takeGameInput) return true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
          runtime->Display().SetSize(e.window.data1, e.window.data2);
          // The layout was built for the old size; later events of the same Poll are tested
          // against a new one.
          layout.reset();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && followFocus) {
          runtime->App().SetFocused(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && followFocus) {
          runtime->App().SetFocused(true);
        }
        return true;
      default: return false;
    }
  }

  void Handle(const SDL_Event& e) {
    if (HandleWindow(e) || !takeGameInput) return;
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as made-up mouse events; the finger events handle them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Used(Input::Device::Pointer);
        Press({PointerKind::Mouse, 0, 0}, HitTest(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || bindings.HoverActions().empty()) break;
        Button* under = HitTest(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        // The hover actions run on a change only, not on each motion over the same button.
        if (under == hovered) break;
        hovered = under;
        if (listener != nullptr) listener->Hover(under);
        for (const auto& action : bindings.HoverActions()) runtime->PostInput([action, under] { action(under); });
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Release({PointerKind::Mouse, 0, 0}, SDL_FPoint{static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window: 0.5 on a display 1280 wide is
        // pixel 640, the unit of the layout's rectangles.
        const SDL_FPoint at{e.tfinger.x * static_cast<float>(runtime->Display().Width()),
                            e.tfinger.y * static_cast<float>(runtime->Display().Height())};
        const PointerId pointer{PointerKind::Finger, e.tfinger.touchId, e.tfinger.fingerId};
        if (e.type == SDL_FINGERDOWN) {
          Used(Input::Device::Pointer);
          Press(pointer, HitTest(at.x, at.y));
        } else {
          Release(pointer, at);
        }
        break;
      }
      case SDL_KEYDOWN: OnKeyDown(e.key); break;
      case SDL_KEYUP: OnKeyUp(e.key); break;
      case SDL_CONTROLLERDEVICEADDED: OnControllerAdded(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: OnControllerRemoved(e.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN: OnControllerButton(e.cbutton, true); break;
      case SDL_CONTROLLERBUTTONUP: OnControllerButton(e.cbutton, false); break;
      case SDL_CONTROLLERAXISMOTION: OnStick(e.caxis); break;
      default: break;
    }
  }
};

// When the controller part cannot start, events alone are tried, so that keys and mouse still work
// without it.
SdlInput::SdlInput() : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0)
    impl_->started = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  else if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
    impl_->started = SDL_INIT_EVENTS;
  // Until the game binds its own (app/KeyBindings.h).
  for (const KeyCode key : {SDLK_LEFT, SDLK_a}) impl_->bindings.BindAxisKey(key, -1.0f);
  for (const KeyCode key : {SDLK_RIGHT, SDLK_d}) impl_->bindings.BindAxisKey(key, 1.0f);
  impl_->bindings.BindAxisControllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1.0f);
  impl_->bindings.BindAxisControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1.0f);
}

SdlInput::~SdlInput() {
  // The controllers must be closed while their SDL subsystem still runs, so this comes before
  // quitting it.
  impl_->controllers.clear();
  if (impl_->started != 0) SDL_QuitSubSystem(impl_->started);
}

void SdlInput::BindKey(KeyCode key, Button& button) { impl_->bindings.BindKey(key, button); }

void SdlInput::BindControllerButton(ControllerButton controllerButton, Button& button) {
  impl_->bindings.BindControllerButton(controllerButton, button);
}

void SdlInput::OnKey(KeyCode key, std::function<void()> action, Shift shift) {
  impl_->bindings.OnKey(key, std::move(action), shift);
}

void SdlInput::OnStickFlick(std::function<void(int dx, int dy)> action) {
  impl_->bindings.OnStickFlick(std::move(action));
}

void SdlInput::OnHover(std::function<void(Button*)> action) { impl_->bindings.OnHover(std::move(action)); }

void SdlInput::OnControllerButtonPress(ControllerButton controllerButton, std::function<void()> action) {
  impl_->bindings.OnControllerButtonPress(controllerButton, std::move(action));
}

InputBindings& SdlInput::Bindings() { return impl_->bindings; }

void SdlInput::SetListener(Listener* listener) { impl_->listener = listener; }

void SdlInput::TakeGameInput(bool take) { impl_->takeGameInput = take; }

void SdlInput::BindAxisKey(KeyCode key, float value) { impl_->bindings.BindAxisKey(key, value); }

void SdlInput::FollowFocus(bool follow) { impl_->followFocus = follow; }

void SdlInput::ClearButtonBindings() {
  impl_->bindings.ClearButtonBindings();
  // Pointers held down now let go without a PointerUp; lifting them later finds no entry and does
  // nothing.
  impl_->pressed.clear();
}

void SdlInput::Poll(Runtime& runtime) {
  impl_->runtime = &runtime;
  impl_->layout.reset();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) impl_->Handle(event);
  // Compared with the last posted value after the whole queue is handled: a key pressed and
  // released within one Poll leaves the axis unchanged and posts nothing.
  const float horizontal = impl_->Horizontal();
  if (horizontal != impl_->lastHorizontal) {
    impl_->lastHorizontal = horizontal;
    if (impl_->listener != nullptr) impl_->listener->Axis(horizontal);
    runtime.PostInput([&runtime, horizontal] { runtime.Inputs().SetAxisRaw(kHorizontalAxis, horizontal); });
  }
  // The layout refers to game objects that the coming frame may destroy, so it is not kept between
  // polls.
  impl_->layout.reset();
  impl_->runtime = nullptr;
}

int SdlInput::ControllerCount() const {
  // Entries made by events alone have no handle and are left out.
  return static_cast<int>(std::count_if(impl_->controllers.begin(), impl_->controllers.end(),
                                        [](const auto& entry) { return entry.second.handle != nullptr; }));
}

float SdlInput::Horizontal() const { return impl_->Horizontal(); }

SdlInput::KeyCode SdlInput::KeyFromName(std::string_view name) {
  // A string_view need not end in a zero byte, which SDL's C function relies on, hence the copy.
  const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
  return key == SDLK_UNKNOWN ? 0 : key;
}

SdlInput::ControllerButton SdlInput::ControllerButtonFromName(std::string_view name) {
  return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

std::string SdlInput::KeyName(KeyCode key) { return SDL_GetKeyName(key); }

std::string SdlInput::ControllerButtonName(ControllerButton controllerButton) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(controllerButton));
  // SDL returns null for a button it has no name for, and a std::string must not be made from
  // null.
  return name != nullptr ? name : "";
}

}  // namespace tandem::platform
