#pragma once

#include <array>
#include <vector>

#include "app/panels/ScreenRecord.h"

namespace tandem {

struct ScreenBuild;

/// The level select: ten levels a page, the page arrows and the way back home.
struct LevelsScreen : ScreenBase {
  static constexpr std::string_view kName = "levels";
  static constexpr FocusRule kFocus = FocusRule::Menu;
  /// Level buttons; 40.
  static constexpr int kLevels = 40;

  /// Element i plays level i + 1.
  std::vector<platform::Button*> levels;
  platform::Button* next = nullptr;
  platform::Button* prev = nullptr;
  platform::Button* backButton = nullptr;

  // The first open level, not an arrow, takes the focus when the screen opens.
  static constexpr auto Buttons() {
    using S = LevelsScreen;
    return std::array{Row("#", &S::levels, kLevels), One("next", &S::next), One("prev", &S::prev),
                      One("back", &S::backButton)};
  }
  static LevelsScreen Build(ScreenBuild& b);
};

}  // namespace tandem
