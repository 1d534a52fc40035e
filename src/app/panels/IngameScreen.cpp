#include "app/panels/IngameScreen.h"

#include <string>

#include "app/ControlHints.h"
#include "app/KeyBindings.h"
#include "app/PlayerControls.h"
#include "app/RunArrows.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "presentation/HudLayout.h"
#include "screens/IngameUI.h"
#include "screens/PauseUI.h"
#include "screens/UIManager.h"
#include "world/ScreenExtent.h"

namespace tandem {
namespace {

using namespace panel_parts;
using platform::GameObject;
using platform::Vector2;

/// Size of the in-level run, jump and push buttons, canvas units; 190. With their
/// centres 140 from the screen's bottom edge they stay on the ground below the level's
/// walkways at every screen shape.
constexpr float kControlSize = 190.0f;
/// Distance of the outer controls' centres from the screen's bottom and side edges, and
/// between neighbouring controls' centres, canvas units.
constexpr float kControlInset = 140.0f;
constexpr float kControlSpacing = 240.0f;
/// Size of the corner buttons before the HUD fits them to the strip, canvas units; 150.
constexpr float kCornerButtonSize = 150.0f;

/// Tutorial texts, child i of the overlay: 0 jump (level 2), 1 run (level 1), 2 portals
/// (level 6), 3 door (level 3); as the on-screen buttons say them, with the keyboard's
/// keys and with a controller's buttons (Input::Device order), where `map` puts them.
std::array<std::string, 3> HintText(std::size_t hint, const ControlMap& map) {
  namespace keys = key_bindings;
  using Device = ControlMap::Device;
  auto first = [&map](ControlAction action, Device device) { return keys::LabelsOf(map, action, device).front(); };
  switch (hint) {
    case 0:
      return {"Tap jump for a hop, hold it to jump higher",
              "Tap " + first(ControlAction::Jump, Device::Keyboard) + " for a hop, hold it to jump higher",
              "Tap " + first(ControlAction::Jump, Device::Controller) + " for a hop, hold it to jump higher"};
    case 1: {
      const bool dpad = map.Names(ControlAction::Left, Device::Controller).front() == "dpleft" &&
                        map.Names(ControlAction::Right, Device::Controller).front() == "dpright";
      return {"Hold an arrow: both of them run",
              "Hold " + first(ControlAction::Left, Device::Keyboard) + " or " +
                  first(ControlAction::Right, Device::Keyboard) + ": both of them run",
              dpad ? std::string("Hold the d-pad or the stick: both of them run")
                   : "Hold " + first(ControlAction::Left, Device::Controller) + ", " +
                         first(ControlAction::Right, Device::Controller) + " or the stick: both of them run"};
    }
    case 2: {
      const std::string portals = "Run out at one edge, come back at the other";
      return {portals, portals, portals};
    }
    default:
      return {"Both at the door? Press push!", "Both at the door? Press " + first(ControlAction::Push, Device::Keyboard) + "!",
              "Both at the door? Press " + first(ControlAction::Push, Device::Controller) + "!"};
  }
}
/// Hints on the overlay.
constexpr std::size_t kHints = 4;

platform::Button& CornerButton(platform::Runtime& r, GameObject& panel, const std::string& name, const std::string& sprite,
                               Vector2 anchor, Vector2 position) {
  auto& button = ControlButton(r, panel, name, sprite, anchor, position);
  button.gameObject().GetComponent<platform::RectTransform>()->SetSize({kCornerButtonSize, kCornerButtonSize});
  return button;
}

}  // namespace

IngameScreen IngameScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  IngameScreen s;
  GameObject& panel = Panel(r, b.canvas, "IngamePanel");
  s.panel = &panel;
  auto& ingame = panel.AddComponent<IngameUI>();
  b.ui->ingamePanel = &panel;
  ingame.levelTxt = &Label(r, panel, "LevelLabel", "LEVEL 1", {0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 100.0f}, 64.0f);

  // Both arrows steer through one holder, which knows which of them is still held.
  auto& arrows = panel.AddComponent<RunArrows>();
  s.arrows = &arrows;
  const Vector2 bottomLeft{0.0f, 0.0f}, bottomRight{1.0f, 0.0f};
  const float inner = kControlInset + kControlSpacing;
  s.left = &ControlButton(r, panel, "LeftButton", "button-left", bottomLeft, {kControlInset, kControlInset});
  s.right = &ControlButton(r, panel, "RightButton", "button-right", bottomLeft, {inner, kControlInset});
  arrows.Watch(*s.left, *s.right);
  s.push = &ControlButton(r, panel, "PushButton", "button-push", bottomRight, {-inner, kControlInset});
  s.push->OnPointerDown([&ingame] { ingame.PressedOpenDoorBtn(); });
  s.push->OnPointerUp([&ingame] { ingame.PressedCancelOpenDoor(); });
  s.jump = &ControlButton(r, panel, "JumpButton", "button-jump", bottomRight, {-kControlInset, kControlInset});
  s.jump->OnPointerDown([&ingame] { ingame.PressedJump(); });
  s.jump->OnPointerUp([&ingame] { ingame.PressedCancelJump(); });

  const Vector2 topLeft{0.0f, 1.0f};
  s.home = &CornerButton(r, panel, "HomeButton", "button-home", topLeft, {100.0f, -100.0f});
  s.home->OnClick([&ingame] { ingame.PressedHomeButton(); });
  s.restart = &CornerButton(r, panel, "RestartButton", "button-restart", topLeft, {270.0f, -100.0f});
  s.restart->OnClick([&ingame] { ingame.PressedRestartButton(); });
  s.skip = &CornerButton(r, panel, "SkipButton", "button-skip", {1.0f, 1.0f}, {-100.0f, -100.0f});
  s.skip->OnClick([&ingame] { ingame.PressedSkipLevelBtn(); });
  // Esc does the same; this is the way in for the mouse and touch.
  s.pause = &ControlButton(r, panel, "PauseButton", "button-pause", topLeft, {440.0f, -100.0f});
  s.pause->OnClick([] {
    if (PauseUI* pause = PauseUI::instance.Maybe()) pause->Open();
  });
  for (platform::Button* control : {s.left, s.right, s.push, s.jump})
    control->gameObject().GetComponent<platform::RectTransform>()->SetSize({kControlSize, kControlSize});
  // The corner buttons and the title live in the strip the camera keeps above the level.
  auto& hud = panel.AddComponent<HudLayout>();
  auto rectOf = [](platform::Button* button) { return button->gameObject().GetComponent<platform::RectTransform>(); };
  hud.cornerButtons = {rectOf(s.home), rectOf(s.restart), rectOf(s.pause)};
  hud.rightCornerButtons = {rectOf(s.skip)};
  hud.title = ingame.levelTxt->gameObject().GetComponent<platform::RectTransform>();
  hud.scaler = b.canvas.GetComponent<platform::CanvasScaler>();
  hud.levelTop = ScreenExtent::kHalfHeight;

  GameObject& tutorial = r.CreateGameObject("Tutorial", &panel);
  ingame.tutorial = &Rect(tutorial, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 160.0f});
  // The hints name the keys or buttons of whatever the player used last.
  auto& hints = panel.AddComponent<ControlHints>();
  hints.controls = b.canvas.GetComponent<PlayerControls>();
  // The portals' hint goes in two lines beside the wall of its level.
  constexpr platform::Vector2 kHintSizes[kHints] = {{900.0f, 160.0f}, {900.0f, 160.0f}, {640.0f, 260.0f}, {900.0f, 160.0f}};
  for (std::size_t i = 0; i < kHints; ++i) {
    platform::TextLabel& hint = Label(r, tutorial, "Hint" + std::to_string(i), HintText(i, ControlMap::Defaults())[0],
                                      {0.5f, 0.5f}, {0.0f, 0.0f}, kHintSizes[i], 48.0f);
    hint.gameObject().SetActive(false);
    hints.hints.push_back({&hint, [i](const ControlMap& map) { return HintText(i, map); }});
  }
  tutorial.SetActive(false);

  GameObject& held = r.CreateGameObject("TutHeld", &panel);
  Rect(held, {0.5f, 0.7f}, {0.0f, 0.0f}, {1200.0f, 300.0f});
  ingame.tutHeldObj = &held;
  // The cage shows after the first line, at its end: the line keeps clear of it.
  ingame.tutHeld1Txt = &Label(r, held, "Line1", "", {0.5f, 1.0f}, {-75.0f, -50.0f}, {1030.0f, 90.0f}, 52.0f);
  ingame.tutHeld1Obj = &Picture(r, held, "CagePicture", "cage", {0.5f, 0.5f}, {530.0f, 100.0f}, {110.0f, 110.0f});
  ingame.tutHeld2Txt = &Label(r, held, "Line2", "", {0.5f, 0.5f}, {-130.0f, -40.0f}, {480.0f, 90.0f}, 52.0f);
  ingame.tutHeld2Obj = &Picture(r, held, "KeyPicture", "key", {0.5f, 0.5f}, {190.0f, -40.0f}, {140.0f, 80.0f});
  ingame.tutHeld3Txt = &Label(r, held, "Line3", "", {0.5f, 0.0f}, {0.0f, 50.0f}, {1200.0f, 90.0f}, 52.0f);
  ingame.tutHeld1Obj->SetActive(false);
  ingame.tutHeld2Obj->SetActive(false);
  held.SetActive(false);

  panel.SetActive(false);  // shown by the move into a level
  return s;
}

}  // namespace tandem
