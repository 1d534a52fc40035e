#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"

namespace tandem {

struct ScreenBuild;

/// The skin shop: one page per skin, paged by the arrows, with the page's action below.
struct ShopScreen : ScreenBase {
  static constexpr std::string_view kName = "shop";
  static constexpr FocusRule kFocus = FocusRule::Menu;

  platform::Button* select = nullptr;
  platform::Button* tryIt = nullptr;
  platform::Button* next = nullptr;
  platform::Button* prev = nullptr;
  platform::Button* close = nullptr;

  static constexpr auto Buttons() {
    using S = ShopScreen;
    return std::array{One("select", &S::select), One("try", &S::tryIt), One("next", &S::next), One("prev", &S::prev),
                      One("close", &S::close)};
  }
  static ShopScreen Build(ScreenBuild& b);
};

/// The special offer a start may draw over the home screen.
struct OfferScreen : ScreenBase {
  static constexpr std::string_view kName = "offer";
  static constexpr FocusRule kFocus = FocusRule::OpensByItself;
  static constexpr bool kCentred = true;

  platform::Button* close = nullptr;
  platform::Button* watch = nullptr;

  static constexpr auto Buttons() {
    using S = OfferScreen;
    return std::array{One("close", &S::close), One("watch", &S::watch)};
  }
  static OfferScreen Build(ScreenBuild& b);
};

/// The new-skin popup: both characters in the skin just unlocked.
struct RewardScreen : ScreenBase {
  static constexpr std::string_view kName = "reward";
  static constexpr FocusRule kFocus = FocusRule::OpensByItself;
  static constexpr bool kCentred = true;

  platform::Button* noThanks = nullptr;
  platform::Button* wear = nullptr;

  static constexpr auto Buttons() {
    using S = RewardScreen;
    return std::array{One("nothanks", &S::noThanks), One("wear", &S::wear)};
  }
  static RewardScreen Build(ScreenBuild& b);
};

}  // namespace tandem
