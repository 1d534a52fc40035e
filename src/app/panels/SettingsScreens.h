#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"
#include "platform/Vector2.h"

namespace tandem {

struct ScreenBuild;

/// Size of the settings popup's box, and of the popups opened over it, which cover it
/// whole (its close button must not show beside theirs); canvas units.
inline constexpr platform::Vector2 kSettingsBoxSize{1100.0f, 860.0f};

/// The settings popup: the music and sound switches, the credits, the controls card and,
/// on a desktop, the way out of the game.
struct SettingsScreen : ScreenBase {
  static constexpr std::string_view kName = "settings";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* music = nullptr;
  platform::Button* sound = nullptr;
  platform::Button* credits = nullptr;
  platform::Button* controls = nullptr;
  /// Hidden where the game cannot close itself.
  platform::Button* quit = nullptr;
  platform::Button* close = nullptr;

  static constexpr auto Buttons() {
    using S = SettingsScreen;
    return std::array{One("music", &S::music),       One("sound", &S::sound), One("credits", &S::credits),
                      One("controls", &S::controls), One("quit", &S::quit),   One("close", &S::close)};
  }
  static SettingsScreen Build(ScreenBuild& b);
};

/// The credits, over the settings popup.
struct CreditsScreen : ScreenBase {
  static constexpr std::string_view kName = "credits";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* close = nullptr;

  static constexpr auto Buttons() { return std::array{One("close", &CreditsScreen::close)}; }
  static CreditsScreen Build(ScreenBuild& b);
};

/// The controls card, over the settings: what each key and controller button does.
struct ControlsScreen : ScreenBase {
  static constexpr std::string_view kName = "controls";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* close = nullptr;

  static constexpr auto Buttons() { return std::array{One("close", &ControlsScreen::close)}; }
  static ControlsScreen Build(ScreenBuild& b);
};

/// The question Esc asks on the home screen: stay, or leave the game.
struct QuitScreen : ScreenBase {
  static constexpr std::string_view kName = "quit";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* stay = nullptr;
  platform::Button* quit = nullptr;
  /// Opens the question.
  std::function<void()> open;

  static constexpr auto Buttons() {
    using S = QuitScreen;
    return std::array{One("stay", &S::stay), One("quit", &S::quit)};
  }
  static QuitScreen Build(ScreenBuild& b);
};

}  // namespace tandem
