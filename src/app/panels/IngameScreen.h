#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"

namespace tandem {

class RunArrows;
struct ScreenBuild;

/// The in-level panel: the run, jump and push controls, the corner buttons, the level
/// title and the tutorial and held-character hints.
struct IngameScreen : ScreenBase {
  static constexpr std::string_view kName = "ingame";
  static constexpr FocusRule kFocus = FocusRule::OwnKeys;

  platform::Button* left = nullptr;
  platform::Button* right = nullptr;
  platform::Button* jump = nullptr;
  platform::Button* push = nullptr;
  platform::Button* home = nullptr;
  platform::Button* restart = nullptr;
  platform::Button* skip = nullptr;
  platform::Button* pause = nullptr;
  /// Which way the arrows held send both characters.
  RunArrows* arrows = nullptr;

  static constexpr auto Buttons() {
    using S = IngameScreen;
    return std::array{One("left", &S::left),   One("right", &S::right), One("jump", &S::jump),
                      One("push", &S::push),   One("home", &S::home),   One("restart", &S::restart),
                      One("skip", &S::skip),   One("pause", &S::pause)};
  }
  static constexpr auto Shortcuts() {
    using S = IngameScreen;
    return std::array{ShortcutField<S>{Shortcut::Restart, &S::restart}, ShortcutField<S>{Shortcut::Home, &S::home}};
  }
  static IngameScreen Build(ScreenBuild& b);
};

}  // namespace tandem
