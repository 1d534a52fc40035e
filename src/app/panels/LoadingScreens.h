#pragma once

#include <array>

#include "app/panels/ScreenRecord.h"

namespace tandem {

namespace platform {
class RewardedVideoProvider;
class Runtime;
}  // namespace platform

/// The loading screen: the logo and the bar that fills while the game scene loads.
struct LoadingScreen : ScreenBase {
  static constexpr std::string_view kName = "loading";
  static constexpr FocusRule kFocus = FocusRule::OwnKeys;

  static constexpr std::array<ButtonField<LoadingScreen>, 0> Buttons() { return {}; }
  /// Its own canvas, made here.
  static LoadingScreen Build(platform::Runtime& r);
};

/// The sponsor break over the whole window, on a canvas above every other; it lives for
/// the run. It takes no menu key: Enter by habit must not close it early and lose the
/// reward, and nothing beneath it may take one either; its close button is for a finger.
struct VideoScreen : ScreenBase {
  static constexpr std::string_view kName = "video";
  static constexpr FocusRule kFocus = FocusRule::OwnKeys;

  platform::Button* close = nullptr;

  static constexpr auto Buttons() { return std::array{One("close", &VideoScreen::close)}; }
  /// Its own canvas, made here; the break shows what `videos` plays.
  static VideoScreen Build(platform::Runtime& r, platform::RewardedVideoProvider& videos);
};

}  // namespace tandem
