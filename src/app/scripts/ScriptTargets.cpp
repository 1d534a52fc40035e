/*
 * Answers which screen and button names a script may use, from the screen structs that
 * ForEachScreen walks, without a running game. Screens() and Buttons() build their lists on the
 * first call and keep them. IsButton walks the structs itself, since a numbered row is one listed
 * entry but stands for many names.
 */
#include "app/scripts/ScriptTargets.h"

#include <algorithm>

#include "app/panels/ScreenList.h"

namespace tandem {
namespace {

struct ShortName {
  std::string_view shortName;
  std::string_view fullName;
};
constexpr ShortName kShortNames[] = {
    {"left", "ingame.left"}, {"right", "ingame.right"}, {"jump", "ingame.jump"}, {"push", "ingame.push"}};

/// "home.play" split at its first dot; both empty without one.
std::pair<std::string_view, std::string_view> Split(std::string_view full) {
  // Only the first dot splits: "a.b.c" gives "a" and "b.c".
  const std::size_t dot = full.find('.');
  if (dot == std::string_view::npos) return {};
  return {full.substr(0, dot), full.substr(dot + 1)};
}

}  // namespace

const std::vector<std::string_view>& ScriptTargets::Screens() {
  static const std::vector<std::string_view> screens = [] {
    std::vector<std::string_view> names;
    ForEachScreen([&names]<class S>() {
      // A screen without a name cannot be addressed by a script and is left out.
      if (!S::kName.empty()) names.push_back(S::kName);
    });
    return names;
  }();
  return screens;
}

const std::vector<ScriptTargets::ButtonName>& ScriptTargets::Buttons() {
  static const std::vector<ButtonName> buttons = [] {
    std::vector<ButtonName> names;
    ForEachScreen([&names]<class S>() {
      if (S::kName.empty()) return;
      for (const auto& field : S::Buttons())
        names.push_back({std::string(S::kName) + "." + std::string(field.name), field.count, field.alias});
    });
    return names;
  }();
  return buttons;
}

std::string ScriptTargets::FullButtonName(std::string_view name) {
  for (const auto& s : kShortNames)
    if (s.shortName == name) return std::string(s.fullName);
  // An unknown name comes back unchanged, so a result is no proof that the button exists.
  return std::string(name);
}

bool ScriptTargets::IsScreen(std::string_view name) {
  return !name.empty() && std::find(Screens().begin(), Screens().end(), name) != Screens().end();
}

bool ScriptTargets::IsButton(std::string_view name) {
  const std::string full = FullButtonName(name);
  const std::pair<std::string_view, std::string_view> parts = Split(full);
  const std::string_view screen = parts.first, button = parts.second;
  bool found = false;
  ForEachScreen([&]<class S>() {
    // A name without a dot has an empty screen part, which matches nothing here.
    if (found || S::kName.empty() || S::kName != screen) return;
    // A single button matches by name, a row by a number that RowNumber finds in it.
    for (const auto& field : S::Buttons())
      if ((field.button != nullptr && field.name == button) || (field.row != nullptr && RowNumber(field, button) > 0))
        found = true;
  });
  return found;
}

}  // namespace tandem
