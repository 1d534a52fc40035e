/*
 * Builds the two panels that end a level, won and lost. Both start from ResultCard, which lays out
 * the card and the title and returns an empty level label for the panel's component to hold.
 * Clicks go to that component, and `back` clicks the button that leaves the level. The panels are
 * registered in `b.ui`, which must be set, and are left hidden.
 */
#include "app/panels/ResultScreens.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "screens/EndgameUI.h"
#include "screens/LoseGameUI.h"
#include "screens/UIManager.h"

namespace tandem {
namespace {

using namespace panel_parts;
using platform::GameObject;

/// Store page of the companion app that the result panel's banner advertises.
constexpr const char* kCompanionPageUrl = "market://details?id=com.tandem.duo";

/// The card of a result panel with its title; returns the level label under the title.
platform::TextLabel& ResultCard(platform::Runtime& r, GameObject& panel, const std::string& title) {
  // The card's rectangle spans y -320 to 320. It is a sibling of the buttons, not their parent, so
  // resizing it does not move them.
  Picture(r, panel, "Card", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 640.0f});
  Label(r, panel, "Title", title, {0.5f, 0.5f}, {0.0f, 160.0f}, {800.0f, 140.0f}, 96.0f);
  // Starts without text: the level is not known while the panel is being built.
  return Label(r, panel, "LevelLabel", "", {0.5f, 0.5f}, {0.0f, 20.0f}, {800.0f, 100.0f}, 64.0f);
}

}  // namespace

ResultScreen ResultScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  ResultScreen s;
  GameObject& win = Panel(r, b.canvas, "EndGamePanel");
  s.panel = &win;
  auto& endgame = win.AddComponent<EndgameUI>();
  b.ui->endGamePanel = &win;
  endgame.levelTxt = &ResultCard(r, win, "Well done!");
  // Stars at x -150, 0 and 150, with 20 units between them. No pointer to them is kept, so they
  // show the same three stars whatever the result.
  for (int i = 0; i < 3; ++i)
    Picture(r, win, "Star" + std::to_string(i), "star-on", {0.5f, 0.5f}, {-150.0f + 150.0f * static_cast<float>(i), -120.0f},
            {130.0f, 130.0f});
  // ControlButton comes without the press feel, so Pressable adds it and passes the same button
  // back. The row spans y -410 to -190: it hangs over the card's lower edge at -320 and ends 14.5
  // above the banner, whose top is at -424.5.
  s.home = &Pressable(ControlButton(r, win, "HomeButton", "button-home", {0.5f, 0.5f}, {-220.0f, -300.0f}));
  s.home->OnClick([&endgame] { endgame.PressedHomeBtn(); });
  s.replay = &Pressable(ControlButton(r, win, "ReplayButton", "button-restart", {0.5f, 0.5f}, {0.0f, -300.0f}));
  s.replay->OnClick([&endgame] { endgame.PressedReplayBtn(); });
  s.next = &Pressable(ControlButton(r, win, "NextButton", "button-play", {0.5f, 0.5f}, {220.0f, -300.0f}));
  s.next->OnClick([&endgame] { endgame.PressedNextBtn(); });
  // PressedBanner takes no argument, so the component is given the address beforehand.
  endgame.bannerUrl = kCompanionPageUrl;
  // Below the card, between the in-level controls of both corners.
  GameObject& banner = Picture(r, win, "BannerButton", "banner-companion", {0.5f, 0.5f}, {0.0f, -478.0f},
                               {400.0f, 107.0f});
  // Shifted 20 to the right, the text area covers x -90 to 130 of a banner that runs from -200 to
  // 200.
  Label(r, banner, "Text", "More games!", {0.5f, 0.5f}, {20.0f, 0.0f}, {220.0f, 80.0f}, 40.0f);
  s.banner = &Pressable(banner.AddComponent<platform::Button>());
  s.banner->OnClick([&endgame] { endgame.PressedBanner(); });
  // Needs `home` to be set already, as it dereferences it.
  s.back = ClickOf(*s.home);
  win.SetActive(false);
  return s;
}

LostScreen LostScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  LostScreen s;
  GameObject& lose = Panel(r, b.canvas, "LosePanel");
  s.panel = &lose;
  auto& lost = lose.AddComponent<LoseGameUI>();
  b.ui->losePanel = &lose;
  lost.levelTxt = &ResultCard(r, lose, "Oh no!");
  // Higher than the row of the win panel: y -310 to -90 keeps both buttons within the card, with
  // 40 units between them.
  s.menu = &Pressable(ControlButton(r, lose, "MenuButton", "button-home", {0.5f, 0.5f}, {-130.0f, -200.0f}));
  s.menu->OnClick([&lost] { lost.PressedMenu(); });
  s.restart = &Pressable(ControlButton(r, lose, "RestartButton", "button-restart", {0.5f, 0.5f}, {130.0f, -200.0f}));
  s.restart->OnClick([&lost] { lost.PressedRestart(); });
  s.back = ClickOf(*s.menu);
  lose.SetActive(false);
  return s;
}

}  // namespace tandem
