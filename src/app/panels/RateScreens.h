#pragma once

#include <array>
#include <vector>

#include "app/panels/ScreenRecord.h"

namespace tandem {

struct ScreenBuild;

/// The rating popup, which opens by itself over the result panel after some wins.
struct RateScreen : ScreenBase {
  static constexpr std::string_view kName = "rate";
  static constexpr FocusRule kFocus = FocusRule::OpensByItself;
  static constexpr bool kCentred = true;
  /// Star buttons; 5.
  static constexpr int kStars = 5;

  platform::Button* later = nullptr;
  platform::Button* rate = nullptr;
  /// Element i chooses i + 1 stars.
  std::vector<platform::Button*> stars;

  static constexpr auto Buttons() {
    using S = RateScreen;
    return std::array{One("later", &S::later),          One("ok", &S::rate),
                      Alias(One("rate", &S::rate)),     Row("#", &S::stars, kStars),
                      Alias(Row("star#", &S::stars, kStars))};
  }
  static RateScreen Build(ScreenBuild& b);
};

/// The end-of-content notice: every level is played.
struct NoticeScreen : ScreenBase {
  static constexpr std::string_view kName = "notice";
  static constexpr FocusRule kFocus = FocusRule::OpensByItself;
  static constexpr bool kCentred = true;

  platform::Button* ok = nullptr;
  platform::Button* store = nullptr;

  static constexpr auto Buttons() {
    using S = NoticeScreen;
    return std::array{One("ok", &S::ok), Alias(One("close", &S::ok)), One("store", &S::store)};
  }
  static NoticeScreen Build(ScreenBuild& b);
};

}  // namespace tandem
