#pragma once

#include <array>
#include <functional>

#include "app/panels/ScreenRecord.h"
#include "platform/Vector2.h"

namespace tandem {

struct ScreenBuild;

/// Size of the settings popup's box, and of the popups opened over it, which cover it
/// whole (its close button must not show beside theirs); canvas units.
inline constexpr platform::Vector2 kSettingsBoxSize{1100.0f, 860.0f};
/// Size of the controls card, which covers the settings and the options whole; canvas units.
inline constexpr platform::Vector2 kControlsBoxSize{1500.0f, 1000.0f};

/// The settings popup: the music and sound switches, the Options page, the controls card,
/// the credits and, on a desktop, the way out of the game.
struct SettingsScreen : ScreenBase {
  static constexpr std::string_view kName = "settings";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* music = nullptr;
  platform::Button* sound = nullptr;
  platform::Button* credits = nullptr;
  platform::Button* controls = nullptr;
  platform::Button* options = nullptr;
  /// Hidden where the game cannot close itself.
  platform::Button* quit = nullptr;
  platform::Button* close = nullptr;

  static constexpr auto Buttons() {
    using S = SettingsScreen;
    return std::array{One("music", &S::music),       One("sound", &S::sound),     One("options", &S::options),
                      One("controls", &S::controls), One("credits", &S::credits), One("quit", &S::quit),
                      One("close", &S::close)};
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

/// The controls card, over the settings or the options: what each key and controller
/// button does, and where the player moves them: a press on an action's keys or buttons
/// waits for the new one (Esc or Back cancels).
struct ControlsScreen : ScreenBase {
  static constexpr std::string_view kName = "controls";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  // The keys ("...key") and controller buttons ("...pad") of each remappable action.
  platform::Button* leftkey = nullptr;
  platform::Button* leftpad = nullptr;
  platform::Button* rightkey = nullptr;
  platform::Button* rightpad = nullptr;
  platform::Button* jumpkey = nullptr;
  platform::Button* jumppad = nullptr;
  platform::Button* pushkey = nullptr;
  platform::Button* pushpad = nullptr;
  platform::Button* restartkey = nullptr;
  platform::Button* nextkey = nullptr;
  platform::Button* homekey = nullptr;
  /// Every action back on its own keys and buttons.
  platform::Button* reset = nullptr;
  platform::Button* close = nullptr;
  /// Opens the card.
  std::function<void()> open;

  static constexpr auto Buttons() {
    using S = ControlsScreen;
    return std::array{One("leftkey", &S::leftkey),     One("leftpad", &S::leftpad),   One("rightkey", &S::rightkey),
                      One("rightpad", &S::rightpad),   One("jumpkey", &S::jumpkey),   One("jumppad", &S::jumppad),
                      One("pushkey", &S::pushkey),     One("pushpad", &S::pushpad),   One("restartkey", &S::restartkey),
                      One("nextkey", &S::nextkey),     One("homekey", &S::homekey),   One("reset", &S::reset),
                      One("close", &S::close)};
  }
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
