#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "screens/FocusNavigator.h"

namespace tandem {

namespace platform {
class Button;
class GameObject;
}  // namespace platform

/// How a screen takes the menu keys (arrows, Tab, Enter, Esc and a controller's d-pad,
/// stick, A and B): see FocusNavigator::Rule.
using FocusRule = FocusNavigator::Rule;

/// What the shortcut keys stand for, on whichever screen is on top.
enum class Shortcut {
  Restart,  // R
  Next,     // N
  Home,     // H
  Start,    // a controller's Start
};

/// One named button of the screen struct `S`, or a numbered row of them.
template <class S>
struct ButtonField {
  /// After the screen's name and a dot in scripts: "play" for "home.play". A '#' stands
  /// for the number of a button in `row`, counted from 1 ("#" for "levels.7").
  std::string_view name;
  platform::Button* S::*button = nullptr;
  std::vector<platform::Button*> S::*row = nullptr;
  /// Buttons in `row`.
  int count = 0;
  /// Another name of a button listed before it, kept for older scripts: not in the focus
  /// order a second time.
  bool alias = false;
};

template <class S>
constexpr ButtonField<S> One(std::string_view name, platform::Button* S::*button) {
  return {name, button, nullptr, 0, false};
}
template <class S>
constexpr ButtonField<S> Row(std::string_view name, std::vector<platform::Button*> S::*row, int count) {
  return {name, nullptr, row, count, false};
}
template <class S>
constexpr ButtonField<S> Alias(ButtonField<S> field) {
  field.alias = true;
  return field;
}

/// A key that clicks one of the screen's buttons while the screen is on top.
template <class S>
struct ShortcutField {
  Shortcut key;
  platform::Button* S::*button;
};

/// What every screen struct holds besides its buttons. A screen struct also declares
/// `kName` (its name in scripts; empty for a screen scripts do not name), `kFocus`, and
/// `Buttons()`, its ButtonFields in focus order (reading order, the one the focus starts
/// on first); it may declare `Shortcuts()`, and `kCentred = true` for a panel whose
/// contents all sit about the middle of the screen (a popup, a result card), which then
/// grows with the screen's shorter side (screens/PanelFit). Its `Build` makes the panel and fills the
/// struct; ScreenList.h lists every screen.
struct ScreenBase {
  /// The screen's panel: the screen is open while this is shown.
  platform::GameObject* panel = nullptr;
  /// What Esc or B does on the screen; empty for nothing.
  std::function<void()> back;
};

/// The number `name` gives a '#' field, or 0 when it names none of its buttons.
template <class S>
int RowNumber(const ButtonField<S>& field, std::string_view name) {
  const std::size_t hash = field.name.find('#');
  if (hash == std::string_view::npos) return 0;
  const std::string_view before = field.name.substr(0, hash);
  const std::string_view after = field.name.substr(hash + 1);
  if (name.size() <= before.size() + after.size() || !name.starts_with(before) || !name.ends_with(after)) return 0;
  const std::string_view digits = name.substr(before.size(), name.size() - before.size() - after.size());
  if (digits.size() > 3 || digits.front() == '0') return 0;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number <= field.count ? number : 0;
}

/// A built screen as the scripts, the menu focus and the shortcut keys see it, whatever
/// its struct: a component on the screen's panel.
class ScreenRecord : public platform::Component {
 public:
  using Component::Component;

  [[nodiscard]] virtual std::string_view Name() const = 0;
  [[nodiscard]] virtual FocusRule Focus() const = 0;
  /// The button called `button` ("play", "7", "star3") on this screen, or null.
  [[nodiscard]] virtual platform::Button* Find(std::string_view button) const = 0;
  /// The buttons in focus order, aliases left out.
  [[nodiscard]] virtual std::vector<platform::Button*> FocusOrder() const = 0;
  /// What Find calls `button` ("play", "7"; never an alias), or empty when it is none of
  /// this screen's.
  [[nodiscard]] virtual std::string NameOf(const platform::Button& button) const = 0;
  /// The button `key` clicks here, or null.
  [[nodiscard]] virtual platform::Button* ShortcutButton(Shortcut key) const = 0;
  [[nodiscard]] virtual const std::function<void()>& Back() const = 0;
  /// "home.play" for each button its builder left unset; empty when every one is there.
  [[nodiscard]] virtual std::vector<std::string> Missing() const = 0;
};

/// The record of screen struct `S`, holding the struct itself for typed use.
template <class S>
class ScreenOf final : public ScreenRecord {
 public:
  ScreenOf(platform::GameObject& owner, S built) : ScreenRecord(owner), screen(std::move(built)) {}

  S screen;

  [[nodiscard]] std::string_view Name() const override { return S::kName; }
  [[nodiscard]] FocusRule Focus() const override { return S::kFocus; }

  [[nodiscard]] platform::Button* Find(std::string_view button) const override {
    for (const auto& field : S::Buttons()) {
      if (field.button != nullptr && field.name == button) return screen.*field.button;
      if (field.row != nullptr)
        if (const int n = RowNumber(field, button); n > 0 && static_cast<std::size_t>(n) <= (screen.*field.row).size())
          return (screen.*field.row)[static_cast<std::size_t>(n - 1)];
    }
    return nullptr;
  }

  [[nodiscard]] std::vector<platform::Button*> FocusOrder() const override {
    std::vector<platform::Button*> order;
    for (const auto& field : S::Buttons()) {
      if (field.alias) continue;
      if (field.button != nullptr) order.push_back(screen.*field.button);
      if (field.row != nullptr) order.insert(order.end(), (screen.*field.row).begin(), (screen.*field.row).end());
    }
    return order;
  }

  [[nodiscard]] std::string NameOf(const platform::Button& button) const override {
    for (const auto& field : S::Buttons()) {
      if (field.alias) continue;
      if (field.button != nullptr && screen.*field.button == &button) return std::string(field.name);
      if (field.row == nullptr) continue;
      const auto& row = screen.*field.row;
      const auto at = std::find(row.begin(), row.end(), &button);
      if (at == row.end()) continue;
      std::string name(field.name);
      name.replace(name.find('#'), 1, std::to_string(at - row.begin() + 1));
      return name;
    }
    return "";
  }

  [[nodiscard]] platform::Button* ShortcutButton(Shortcut key) const override {
    if constexpr (requires { S::Shortcuts(); }) {
      for (const auto& shortcut : S::Shortcuts())
        if (shortcut.key == key) return screen.*shortcut.button;
    }
    return nullptr;
  }

  [[nodiscard]] const std::function<void()>& Back() const override { return screen.back; }

  [[nodiscard]] std::vector<std::string> Missing() const override {
    std::vector<std::string> missing;
    const std::string prefix = std::string(S::kName) + ".";
    for (const auto& field : S::Buttons()) {
      if (field.button != nullptr && screen.*field.button == nullptr) missing.push_back(prefix + std::string(field.name));
      if (field.row == nullptr) continue;
      const auto& row = screen.*field.row;
      const bool whole = static_cast<int>(row.size()) == field.count &&
                         std::find(row.begin(), row.end(), nullptr) == row.end();
      if (!whole) missing.push_back(prefix + std::string(field.name) + " (" + std::to_string(field.count) + " of them)");
    }
    return missing;
  }
};

}  // namespace tandem
