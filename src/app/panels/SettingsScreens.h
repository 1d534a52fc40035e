#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"

namespace tandem {

struct ScreenBuild;

/// The settings popup: the music and sound switches, and the credits.
struct SettingsScreen : ScreenBase {
  static constexpr std::string_view kName = "settings";
  static constexpr FocusRule kFocus = FocusRule::Menu;

  platform::Button* music = nullptr;
  platform::Button* sound = nullptr;
  platform::Button* credits = nullptr;
  platform::Button* close = nullptr;

  static constexpr auto Buttons() {
    using S = SettingsScreen;
    return std::array{One("music", &S::music), One("sound", &S::sound), One("credits", &S::credits),
                      One("close", &S::close)};
  }
  static SettingsScreen Build(ScreenBuild& b);
};

/// The credits, over the settings popup.
struct CreditsScreen : ScreenBase {
  static constexpr std::string_view kName = "credits";
  static constexpr FocusRule kFocus = FocusRule::Menu;

  platform::Button* close = nullptr;

  static constexpr auto Buttons() { return std::array{One("close", &CreditsScreen::close)}; }
  static CreditsScreen Build(ScreenBuild& b);
};

}  // namespace tandem
