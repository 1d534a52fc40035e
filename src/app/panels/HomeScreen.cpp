/*
 * Builds the home screen under the build's canvas and wires it up: pictures and labels are handed
 * to the HomeUI component on the panel, the panel and title to the UIManager, and the buttons and
 * back action to the returned record. Presses go from a button to HomeUI. The build's UIManager
 * must already exist, because its fields are written here without a check.
 */
#include "app/panels/HomeScreen.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "app/panels/SettingsScreens.h"
#include "platform/scene/Application.h"
#include "platform/ui/Button.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/HomeUI.h"
#include "screens/UIManager.h"

namespace tandem {

using namespace panel_parts;
using platform::GameObject;

HomeScreen HomeScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  HomeScreen s;
  GameObject& home = Panel(r, b.canvas, "HomePanel");
  s.panel = &home;
  auto& homeUI = home.AddComponent<HomeUI>();
  b.ui->homePanel = &home;
  homeUI.levelTxt = &Label(r, home, "LevelLabel", "", {0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 120.0f}, 72.0f);
  // The character display, which the skin shop hides while it is open.
  GameObject& characters = r.CreateGameObject("HomeCharacters", &home);
  Stretch(characters);
  homeUI.characterHomeUI = &characters;
  for (int skin = 0; skin < 3; ++skin) {
    const std::string n = std::to_string(skin);
    // Both lists grow in step, so one index picks the same skin for either character: element 2 is
    // Home1Skin2 here, with the sprite character1-skin2-stand, and Home2Skin2 below.
    homeUI.graphicPlayer1s.push_back(&Picture(r, characters, "Home1Skin" + n, "character1-skin" + n + "-stand",
                                              {0.5f, 0.5f}, {-130.0f, 0.0f}, {240.0f, 240.0f}));
    homeUI.graphicPlayer2s.push_back(&Picture(r, characters, "Home2Skin" + n, "character2-skin" + n + "-stand",
                                              {0.5f, 0.5f}, {130.0f, 0.0f}, {240.0f, 240.0f}));
  }
  s.play = &Pressable(ControlButton(r, home, "PlayButton", "button-play", {0.5f, 0.5f}, {0.0f, -260.0f}));
  s.play->OnClick([&homeUI] { homeUI.PressedPlayBtn(); });
  s.levels = &Pressable(ControlButton(r, home, "LevelsButton", "button-levels", {0.5f, 0.5f}, {-300.0f, -260.0f}));
  s.levels->OnClick([&homeUI] { homeUI.PressedLevelsBtn(); });
  s.shop = &Pressable(ControlButton(r, home, "ShopButton", "button-shop", {0.5f, 0.5f}, {300.0f, -260.0f}));
  s.shop->OnClick([&homeUI] { homeUI.PressedShopBtn(); });
  s.settings = &MenuButton(r, home, "SettingsButton", "button-settings", {0.0f, 1.0f}, {110.0f, -110.0f});
  s.settings->OnClick([&homeUI] { homeUI.PressedSettingBtn(); });

  // Shown with the home screen: the title over the meadow.
  GameObject& title = r.CreateGameObject("HomeTitle", &b.canvas);
  Rect(title, {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 220.0f});
  title.AddComponent<platform::Image>().SetSprite(platform::Sprite{"title-ribbon"});
  Label(r, title, "Text", "Tandem", {0.5f, 0.5f}, {0.0f, 14.0f}, {700.0f, 160.0f}, 110.0f).SetColor({1.0f, 0.98f, 0.94f, 1.0f});
  // The title hangs from the canvas, not from the home panel, so hiding the panel does not hide
  // it. UIManager gets its own pointer to it for that reason.
  b.ui->homeObj = &title;
  // Replaces the -120 the label was made with, which would put it behind or over the title,
  // centred at -150 and 220 high.
  homeUI.levelTxt->gameObject().GetComponent<platform::RectTransform>()->SetAnchoredPosition({0.0f, -320.0f});
  // There is nowhere further back than home: Esc asks whether to leave the game.
  s.back = [&r] {
    // Where the application cannot quit, Esc on the home screen does nothing.
    if (!r.App().CanQuit()) return;
    // Looked up at the press, so the quit screen may be built after this one.
    if (auto* quit = r.FindComponent<ScreenOf<QuitScreen>>()) quit->screen.open();
  };
  return s;
}

}  // namespace tandem
