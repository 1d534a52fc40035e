/*
 * Builds the two panels that lie over the rest of the game scene: the transition cover and the
 * desktop pause. Both builders make a panel under the canvas, add the component that runs it, hand
 * that component the objects it works on, hide the panel and return a struct of pointers into the
 * scene. The pause builder also borrows the in-level screen's buttons, so that screen has to be
 * attached before it runs.
 */
#include "app/panels/OverlayScreens.h"

#include "app/panels/IngameScreen.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/ui/Button.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/PauseUI.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"

namespace tandem {

using namespace panel_parts;
using platform::GameObject;

TransitionScreen TransitionScreen::Build(ScreenBuild& b) {
  TransitionScreen s;
  GameObject& overlay = Panel(b.runtime, b.canvas, "TransitionPanel");
  s.panel = &overlay;
  auto& transition = overlay.AddComponent<TransitionUI>();
  // Needs `b.ui` to be set, though its default is null; the pause builder does not use it.
  b.ui->transitionPanel = &overlay;
  auto& cover = overlay.AddComponent<platform::Image>();
  // Ink at alpha 0 is fully transparent, so showing the panel does not by itself hide what lies
  // beneath.
  cover.SetColor(kInk.WithAlpha(0.0f));
  transition.cover = &cover;
  overlay.SetActive(false);
  return s;
}

PauseScreen PauseScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  PauseScreen s;
  GameObject& panel = Panel(r, b.canvas, "PausePanel");
  s.panel = &panel;
  auto& pause = panel.AddComponent<PauseUI>();
  // Made before the card and the buttons, because later siblings are drawn over earlier ones.
  Dimmer(r, panel);
  Picture(r, panel, "Card", "panel", {0.5f, 0.5f}, {0.0f, 20.0f}, {1000.0f, 620.0f});
  Label(r, panel, "Title", "PAUSED", {0.5f, 0.5f}, {0.0f, 190.0f}, {800.0f, 150.0f}, 110.0f);
  // The hint is centred at y -20, the same height as the button row below, so the two would
  // overlap if shown together; the component receives both, the row through `menuItems`.
  pause.focusHint = &Label(r, panel, "FocusHint", "Click the window to play on", {0.5f, 0.5f}, {0.0f, -20.0f},
                           {900.0f, 90.0f}, 52.0f)
                         .gameObject();
  struct Item {
    const char* name;
    const char* sprite;
    const char* caption;
    float x;
    void (PauseUI::*handler)();
    platform::Button* PauseScreen::*field;
  };
  // One row per button ties its look and place to the method it calls and the struct field it
  // fills, so a new button needs a row here and a field in PauseScreen.
  static constexpr Item kItems[] = {
      {"ResumeButton", "button-play", "Resume", 0.0f, &PauseUI::PressedResume, &PauseScreen::resume},
      {"RestartButton", "button-restart", "Restart", -250.0f, &PauseUI::PressedRestart, &PauseScreen::restart},
      {"HomeButton", "button-home", "Home", 250.0f, &PauseUI::PressedHome, &PauseScreen::home}};
  for (const Item& item : kItems) {
    auto& button = ControlButton(r, panel, item.name, item.sprite, {0.5f, 0.5f}, {item.x, -20.0f});
    // ControlButton makes a 220 square. At 160, with centres 250 apart, the gap between neighbours
    // is 90 instead of 30.
    button.gameObject().GetComponent<platform::RectTransform>()->SetSize({160.0f, 160.0f});
    const auto handler = item.handler;
    button.OnClick([&pause, handler] { (pause.*handler)(); });
    // Anchored to the button's bottom edge: the caption's centre is 45 below it, and with a height
    // of 70 its top is 10 below.
    Label(r, button.gameObject(), "Caption", item.caption, {0.5f, 0.0f}, {0.0f, -45.0f}, {300.0f, 70.0f}, 48.0f);
    pause.menuItems.push_back(&button.gameObject());
    s.*item.field = &button;
  }
  // Whatever was held of the level's controls is let go when the level is held.
  const IngameScreen& ingame = b.Built<IngameScreen>();
  pause.controls = {ingame.left, ingame.right, ingame.push, ingame.jump, ingame.home, ingame.restart, ingame.skip,
                    ingame.pause};
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
