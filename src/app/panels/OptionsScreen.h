#pragma once

#include <array>
#include <functional>

#include "app/panels/ScreenRecord.h"
#include "platform/Vector2.h"

namespace tandem {

struct ScreenBuild;

/// Size of the Options page's box, which covers the settings beneath whole; canvas units.
inline constexpr platform::Vector2 kOptionsBoxSize{1300.0f, 950.0f};

/// The Options page, over the settings: volumes, the controls card, text size, character
/// marks, reduced motion and the assist speed.
struct OptionsScreen : ScreenBase {
  static constexpr std::string_view kName = "options";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  static constexpr bool kCentred = true;

  platform::Button* musicdown = nullptr;
  platform::Button* musicup = nullptr;
  platform::Button* sounddown = nullptr;
  platform::Button* soundup = nullptr;
  platform::Button* text = nullptr;
  platform::Button* marks = nullptr;
  platform::Button* motion = nullptr;
  platform::Button* speed = nullptr;
  platform::Button* controls = nullptr;
  platform::Button* close = nullptr;
  /// Opens the page.
  std::function<void()> open;

  static constexpr auto Buttons() {
    using S = OptionsScreen;
    return std::array{One("musicdown", &S::musicdown), One("musicup", &S::musicup), One("sounddown", &S::sounddown),
                      One("soundup", &S::soundup),     One("text", &S::text),       One("marks", &S::marks),
                      One("motion", &S::motion),       One("speed", &S::speed),     One("controls", &S::controls),
                      One("close", &S::close)};
  }
  static OptionsScreen Build(ScreenBuild& b);
};

}  // namespace tandem
