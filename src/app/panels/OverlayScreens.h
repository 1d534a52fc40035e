#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"

namespace tandem {

struct ScreenBuild;

/// The transition overlay, over every panel while it runs: nothing beneath takes a key.
struct TransitionScreen : ScreenBase {
  static constexpr std::string_view kName = "";
  static constexpr FocusRule kFocus = FocusRule::Menu;

  static constexpr std::array<ButtonField<TransitionScreen>, 0> Buttons() { return {}; }
  static TransitionScreen Build(ScreenBuild& b);
};

/// The desktop pause over a running level: resume, restart and home.
struct PauseScreen : ScreenBase {
  static constexpr std::string_view kName = "pause";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* resume = nullptr;
  platform::Button* restart = nullptr;
  platform::Button* home = nullptr;

  static constexpr auto Buttons() {
    using S = PauseScreen;
    return std::array{One("resume", &S::resume), One("restart", &S::restart), One("home", &S::home)};
  }
  static constexpr auto Shortcuts() {
    using S = PauseScreen;
    return std::array{ShortcutField<S>{Shortcut::Restart, &S::restart}, ShortcutField<S>{Shortcut::Home, &S::home}};
  }
  static PauseScreen Build(ScreenBuild& b);
};

}  // namespace tandem
