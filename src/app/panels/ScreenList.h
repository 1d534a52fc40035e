#pragma once

#include "app/panels/HomeScreen.h"
#include "app/panels/IngameScreen.h"
#include "app/panels/LevelsScreen.h"
#include "app/panels/LoadingScreens.h"
#include "app/panels/OptionsScreen.h"
#include "app/panels/OverlayScreens.h"
#include "app/panels/RateScreens.h"
#include "app/panels/ResultScreens.h"
#include "app/panels/SettingsScreens.h"
#include "app/panels/SkinScreens.h"

namespace tandem {

/// A list of screen structs, visited in order.
template <class... Screens>
struct ScreenList {
  /// Calls `visit.template operator()<S>()` for each screen S in order.
  template <class Visit>
  static void ForEach(Visit&& visit) {
    (visit.template operator()<Screens>(), ...);
  }
};

/// The screens of the loading scene, which builds each at its own place (they make their
/// own canvases, the sponsor break's living for the whole run).
using LoadingSceneScreens = ScreenList<LoadingScreen, VideoScreen>;

/// The screens of the game scene, the one registry of them: built in this order under the
/// scene's canvas, each drawn over the ones before it, and so offered the menu keys when
/// it is the last one shown. A new screen is its panel, its struct with its builder, and a
/// line here.
using GameSceneScreens =
    ScreenList<IngameScreen, ResultScreen, LostScreen, HomeScreen, LevelsScreen, SettingsScreen, CreditsScreen,
               OptionsScreen, ControlsScreen, RateScreen, NoticeScreen, QuitScreen, ShopScreen, OfferScreen, RewardScreen,
               TransitionScreen, PauseScreen>;

/// Every screen: the order in which scripts report the screens that open together.
template <class Visit>
void ForEachScreen(Visit&& visit) {
  LoadingSceneScreens::ForEach(visit);
  GameSceneScreens::ForEach(visit);
}

}  // namespace tandem
