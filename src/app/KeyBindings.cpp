#include "app/KeyBindings.h"

namespace tandem::key_bindings {
namespace {

struct Label {
  std::string_view name;
  std::string_view label;
};
constexpr Label kKeyLabels[] = {{"Left", "←"},       {"Right", "→"},     {"Up", "↑"},           {"Down", "↓"},
                                {"Return", "Enter"}, {"Escape", "Esc"}, {"Keypad Enter", "Enter"}};
constexpr Label kPadLabels[] = {{"a", "A"},           {"b", "B"},           {"x", "X"},         {"y", "Y"},
                                {"dpleft", "d-pad ←"}, {"dpright", "d-pad →"}, {"dpup", "d-pad ↑"}, {"dpdown", "d-pad ↓"},
                                {"start", "Start"},   {"back", "Back"}};

std::string Find(const Label* begin, const Label* end, std::string_view name) {
  for (const Label* l = begin; l != end; ++l)
    if (l->name == name) return std::string(l->label);
  return std::string(name);
}

}  // namespace

std::string KeyLabel(std::string_view key) { return Find(std::begin(kKeyLabels), std::end(kKeyLabels), key); }

std::string PadLabel(std::string_view pad) { return Find(std::begin(kPadLabels), std::end(kPadLabels), pad); }

std::vector<std::string> LabelsOf(platform::Button* IngameScreen::*button, bool pads) {
  std::vector<std::string> labels;
  if (pads) {
    for (const ControlKey& k : kControlPads)
      if (k.button == button) labels.push_back(PadLabel(k.key));
  } else {
    for (const ControlKey& k : kControlKeys)
      if (k.button == button) labels.push_back(KeyLabel(k.key));
  }
  return labels;
}

std::string OneOf(const std::vector<std::string>& labels) {
  std::string text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i > 0) text += i + 1 == labels.size() ? " or " : ", ";
    text += labels[i];
  }
  return text;
}

}  // namespace tandem::key_bindings
