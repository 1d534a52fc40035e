#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"

namespace tandem {

struct ScreenBuild;

/// The home screen: the title, the furthest level reached, both characters, and play,
/// the level select, the skin shop and settings.
struct HomeScreen : ScreenBase {
  static constexpr std::string_view kName = "home";
  static constexpr FocusRule kFocus = FocusRule::Menu;

  platform::Button* play = nullptr;
  platform::Button* levels = nullptr;
  platform::Button* shop = nullptr;
  platform::Button* settings = nullptr;

  static constexpr auto Buttons() {
    using S = HomeScreen;
    return std::array{One("play", &S::play), One("levels", &S::levels), One("shop", &S::shop),
                      One("settings", &S::settings)};
  }
  static constexpr auto Shortcuts() {
    using S = HomeScreen;
    return std::array{ShortcutField<S>{Shortcut::Start, &S::play}};
  }
  static HomeScreen Build(ScreenBuild& b);
};

}  // namespace tandem
