/*
 * Translates control bindings into what the player sees and what the game acts on. One half turns
 * key and controller names into short labels and joins them into text; the other maps each action
 * to an in-level button or a shortcut, and to an axis direction. Every action listed here has
 * either a button or a shortcut, never both, so a caller can try one and then the other.
 */
#include "app/KeyBindings.h"

namespace tandem::key_bindings {
namespace {

// Both views point at string literals, so they stay valid for the whole run.
struct Label {
  std::string_view name;
  std::string_view label;
};
constexpr Label kKeyLabels[] = {{"Left", "←"},       {"Right", "→"},     {"Up", "↑"},           {"Down", "↓"},
                                {"Return", "Enter"}, {"Escape", "Esc"}, {"Keypad Enter", "Enter"}};
constexpr Label kPadLabels[] = {{"a", "A"},           {"b", "B"},           {"x", "X"},         {"y", "Y"},
                                {"dpleft", "d-pad ←"}, {"dpright", "d-pad →"}, {"dpup", "d-pad ↑"}, {"dpdown", "d-pad ↓"},
                                {"start", "Start"},   {"back", "Back"},         {"leftshoulder", "LB"},
                                {"rightshoulder", "RB"}, {"leftstick", "L stick"}, {"rightstick", "R stick"}};

// Matching is exact, including case. A name that isn't in the table is returned unchanged, so the
// tables need only the names that should read differently.
std::string Find(const Label* begin, const Label* end, std::string_view name) {
  for (const Label* l = begin; l != end; ++l)
    if (l->name == name) return std::string(l->label);
  return std::string(name);
}

}  // namespace

std::string KeyLabel(std::string_view key) { return Find(std::begin(kKeyLabels), std::end(kKeyLabels), key); }

std::string PadLabel(std::string_view pad) { return Find(std::begin(kPadLabels), std::end(kPadLabels), pad); }

// Labels keep the order in which the map gives the names, and an action without bindings gives an
// empty list.
std::vector<std::string> LabelsOf(const ControlMap& map, ControlAction action, ControlMap::Device device) {
  std::vector<std::string> labels;
  for (const std::string& name : map.Names(action, device))
    labels.push_back(device == ControlMap::Device::Controller ? PadLabel(name) : KeyLabel(name));
  return labels;
}

// Returns a pointer to member, to be applied to an IngameScreen, or nullptr for the actions that
// ShortcutOf covers. With no default case, compilers can warn when a new action is left out.
platform::Button* IngameScreen::*ButtonOf(ControlAction action) {
  switch (action) {
    case ControlAction::Left: return &IngameScreen::left;
    case ControlAction::Right: return &IngameScreen::right;
    case ControlAction::Jump: return &IngameScreen::jump;
    case ControlAction::Push: return &IngameScreen::push;
    case ControlAction::Restart:
    case ControlAction::Next:
    case ControlAction::Home: break;
  }
  return nullptr;
}

std::optional<Shortcut> ShortcutOf(ControlAction action) {
  switch (action) {
    case ControlAction::Restart: return Shortcut::Restart;
    case ControlAction::Next: return Shortcut::Next;
    case ControlAction::Home: return Shortcut::Home;
    case ControlAction::Left:
    case ControlAction::Right:
    case ControlAction::Jump:
    case ControlAction::Push: break;
  }
  return std::nullopt;
}

// Jump, push and the shortcuts give 0, the same as no direction.
float AxisOf(ControlAction action) {
  return action == ControlAction::Left ? -1.0f : action == ControlAction::Right ? 1.0f : 0.0f;
}

// No labels give an empty text, one gives just itself, and three give "A, B or C".
std::string OneOf(const std::vector<std::string>& labels) {
  std::string text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i > 0) text += i + 1 == labels.size() ? " or " : ", ";
    text += labels[i];
  }
  return text;
}

}  // namespace tandem::key_bindings
