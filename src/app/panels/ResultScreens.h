/*
 * Describes the won and lost panels to the rest of the program: the pointers that Build fills in,
 * and the tables through which scripts, menu focus and shortcut keys reach them. The tables hold
 * member pointers instead of buttons, so they are fixed at compile time and are applied later to
 * the built struct that ScreenOf holds.
 */
#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"

namespace tandem {

struct ScreenBuild;

/// The result panel after a win: next, replay, home and the companion app's banner.
struct ResultScreen : ScreenBase {
  static constexpr std::string_view kName = "result";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  // Null until Build sets them; they point at components in the scene and do not own them.
  platform::Button* next = nullptr;
  platform::Button* replay = nullptr;
  platform::Button* home = nullptr;
  platform::Button* banner = nullptr;

  // The order is the focus order, so focus starts on next, although on screen that button is the
  // rightmost of its row.
  static constexpr auto Buttons() {
    using S = ResultScreen;
    return std::array{One("next", &S::next), One("replay", &S::replay), One("home", &S::home),
                      One("banner", &S::banner)};
  }
  // The restart key clicks `replay`, this panel's button for playing the level again.
  static constexpr auto Shortcuts() {
    using S = ResultScreen;
    return std::array{ShortcutField<S>{Shortcut::Restart, &S::replay}, ShortcutField<S>{Shortcut::Next, &S::next},
                      ShortcutField<S>{Shortcut::Home, &S::home}};
  }
  static ResultScreen Build(ScreenBuild& b);
};

/// The lost panel: restart, or back to the level select.
struct LostScreen : ScreenBase {
  static constexpr std::string_view kName = "lost";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* restart = nullptr;
  platform::Button* menu = nullptr;

  // Restart comes first, so focus starts there and not on leaving the level.
  static constexpr auto Buttons() {
    using S = LostScreen;
    return std::array{One("restart", &S::restart), One("menu", &S::menu)};
  }
  // There is no entry for Shortcut::Next, so ShortcutButton returns null for it and the key has no
  // button here.
  static constexpr auto Shortcuts() {
    using S = LostScreen;
    return std::array{ShortcutField<S>{Shortcut::Restart, &S::restart}, ShortcutField<S>{Shortcut::Home, &S::menu}};
  }
  static LostScreen Build(ScreenBuild& b);
};

}  // namespace tandem
