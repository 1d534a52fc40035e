/*
 * Holds the player's key and button map and carries a remapping from the request to the stored
 * result. BeginWait opens a wait, and the next press either cancels it or goes on to Pressed,
 * which tries the assignment on a copy of the map. Changed then installs the copy, raises the
 * revision and hands the map to the progress store, so these three move together.
 */
#include "app/PlayerControls.h"

#include "app/KeyBindings.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"
#include "progress/GameController.h"

namespace tandem {
namespace {

using Device = ControlMap::Device;

std::string Label(Device device, const std::string& name) {
  return device == Device::Keyboard ? key_bindings::KeyLabel(name) : key_bindings::PadLabel(name);
}

}  // namespace

void PlayerControls::OnCreate() {
  const GameController* progress = GameController::instance.Maybe();
  // Changed stores the defaults as an empty string, so an empty one here means that map_ keeps its
  // initial value.
  if (progress == nullptr || progress->Controls().empty()) return;
  std::string problem;
  if (auto stored = ControlMap::Parse(progress->Controls(), problem)) {
    // Set directly rather than through Changed: loading leaves the revision at 0 and writes
    // nothing back.
    map_ = std::move(*stored);
  } else {
    runtime().Logger().Notice("stored controls unusable (" + problem + "), read as the default keys and buttons");
  }
}

void PlayerControls::BeginWait(ControlAction action, Device device) {
  // Leaves a wait already open, and its message, as they were.
  if (device == Device::Controller && !ControlMap::HasPads(action)) return;
  waiting_ = Wait{action, device};
  message_ = device == Device::Keyboard
                 ? "Press a key for " + std::string(ControlMap::Title(action)) + ". Esc cancels."
                 : "Press a controller button for " + std::string(ControlMap::Title(action)) + ". Back cancels.";
}

void PlayerControls::CancelWait() {
  if (!waiting_) return;
  waiting_.reset();
  message_.clear();
}

void PlayerControls::KeyPressed(const std::string& name) {
  if (!waiting_) return;
  // Tested before Pressed, so the cancel key never reaches Assign.
  if (name == key_bindings::kMenuBackKeys[0] || waiting_->device != Device::Keyboard) {
    CancelWait();
    return;
  }
  Pressed(name);
}

void PlayerControls::ControllerButtonPressed(const std::string& name) {
  if (!waiting_) return;
  if (name == key_bindings::kPausePad || waiting_->device != Device::Controller) {
    CancelWait();
    return;
  }
  Pressed(name);
}

void PlayerControls::Pressed(const std::string& name) {
  const auto [action, device] = *waiting_;
  const bool keys = device == Device::Keyboard;
  // Who had it, to say where the replaced one went.
  std::optional<ControlAction> owner;
  // Searched in map_, which keeps the old names until Changed; the action's own use of the name
  // doesn't count as an owner.
  for (const ControlAction other : kControlActions)
    for (const std::string& used : map_.Names(other, device))
      if (used == name && other != action) owner = other;
  const std::string replaced = map_.Names(action, device).empty() ? "" : map_.Names(action, device).front();
  ControlMap map = map_;
  // A refusal drops only the copy: map_ is untouched and waiting_ stays set for another press.
  if (!map.Assign(action, device, name)) {
    message_ = Label(device, name) + " is kept for the game. Press another " +
               (keys ? "key, or Esc." : "button, or Back.");
    return;
  }
  message_ = Label(device, name) + " now does " + std::string(ControlMap::Title(action));
  if (owner) message_ += "; " + Label(device, replaced) + " does " + std::string(ControlMap::Title(*owner));
  message_ += ".";
  waiting_.reset();
  Changed(std::move(map));
}

void PlayerControls::ResetToDefaults() {
  // Comes before the new message, because ending a wait clears message_.
  CancelWait();
  message_ = "Every key and button is back where it started.";
  Changed(ControlMap::Defaults());
}

void PlayerControls::Changed(ControlMap map) {
  // An equal map raises no revision and causes no store write.
  if (map == map_) return;
  map_ = std::move(map);
  ++revision_;
  // The defaults are stored as no key at all, as before any remapping.
  if (GameController* progress = GameController::instance.Maybe())
    progress->SetControls(map_ == ControlMap::Defaults() ? std::string() : map_.Encode());
}

}  // namespace tandem
