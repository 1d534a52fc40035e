/*
 * Builds four popups on the shared canvas: the settings, the credits, the controls card and the
 * question before leaving. Each Build makes a panel, adds the component that runs it, fills that
 * component's pointers and the returned record, wires the buttons and leaves the panel inactive.
 * The click handlers hold references to the component or the runtime, not to the record, which is
 * a local returned by value. Settings and credits are registered with the UIManager, while the
 * controls card and the question hand back an `open` function.
 */
#include "app/panels/SettingsScreens.h"

#include <string>

#include "app/panels/OptionsScreen.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/scene/Application.h"
#include "platform/ui/Button.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "app/ControlsCard.h"
#include "app/KeyBindings.h"
#include "app/PlayerControls.h"
#include "screens/CreditUI.h"
#include "screens/PopupUI.h"
#include "screens/SettingUI.h"
#include "screens/UIManager.h"

namespace tandem {
namespace {

using namespace panel_parts;
using platform::GameObject;

/// One row of the settings popup: icon, name and the sliding switch with its knob.
platform::Button& SettingRow(platform::Runtime& r, GameObject& box, const std::string& name, const std::string& icon,
                             float y, platform::Image*& track, platform::RectTransform*& knob) {
  Picture(r, box, name + "Icon", icon, {0.5f, 0.5f}, {-300.0f, y}, {100.0f, 100.0f});
  Label(r, box, name + "Label", name, {0.5f, 0.5f}, {-90.0f, y}, {280.0f, 100.0f}, 64.0f)
      .SetAlignment(platform::TextAlignment::MiddleLeft);
  // Built in its "on" look, with the knob at plus kNobOffset to match. The saved setting is not
  // read here, so the returned pointers are what lets SettingUI change both later.
  GameObject& sw = Picture(r, box, name + "Button", "switch-on", {0.5f, 0.5f}, {250.0f, y}, {240.0f, 120.0f});
  track = sw.GetComponent<platform::Image>();
  // Anchored at the track's middle, so that its anchored x is its offset from there.
  knob = Picture(r, sw, "Knob", "switch-knob", {0.5f, 0.5f}, {SettingUI::kKnobOffset, 0.0f}, {100.0f, 100.0f})
             .GetComponent<platform::RectTransform>();
  return Pressable(sw.AddComponent<platform::Button>());
}

}  // namespace

SettingsScreen SettingsScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  SettingsScreen s;
  GameObject& panel = Panel(r, b.canvas, "SettingsPanel");
  s.panel = &panel;
  auto& settings = panel.AddComponent<SettingUI>();
  b.ui->settingPanel = &panel;
  GameObject& box = PopupBox(r, panel, "Settings", kSettingsBoxSize);
  settings.popup = &box;
  // The order counts: the "off" sprite comes first, the "on" sprite second.
  settings.spriteMoveBtn = {platform::Sprite{"switch-off"}, platform::Sprite{"switch-on"}};
  // The row writes its track and knob straight into SettingUI's fields, so each switch must be
  // given its own pair. Rows are 150 apart and a track is 120 high, which leaves 30 between them.
  s.music = &SettingRow(r, box, "Music", "icon-music", 170.0f, settings.moveBtnMusicImg, settings.moveMusic);
  s.music->OnClick([&settings] { settings.PressedMusicBtn(); });
  s.sound = &SettingRow(r, box, "Sound", "icon-sound", 20.0f, settings.moveBtnSoundImg, settings.moveSound);
  s.sound->OnClick([&settings] { settings.PressedSoundBtn(); });
  s.options = &TextButton(r, box, "OptionsButton", "Options", {-200.0f, -140.0f}, "button-wide-soft");
  s.options->OnClick([&r] {
    // Looked up at the press, not while building, so the options screen may be built after this
    // one. If none is found, the press does nothing.
    if (auto* options = r.FindComponent<ScreenOf<OptionsScreen>>()) options->screen.open();
  });
  s.controls = &TextButton(r, box, "ControlsButton", "Controls", {200.0f, -140.0f}, "button-wide-soft");
  s.controls->OnClick([&r] {
    if (auto* controls = r.FindComponent<ScreenOf<ControlsScreen>>()) controls->screen.open();
  });
  // Credits beside Quit game, or alone in the middle where the game cannot close itself.
  const bool canQuit = r.App().CanQuit();
  s.credits = &TextButton(r, box, "CreditsButton", "Credits", {canQuit ? -200.0f : 0.0f, -300.0f}, "button-wide-soft");
  s.credits->OnClick([&settings] { settings.PressedCreditBtn(); });
  s.quit = &TextButton(r, box, "QuitButton", "Quit game", {200.0f, -300.0f}, "button-wide-soft");
  s.quit->OnClick([&r] { r.App().RequestQuit(); });
  // The button is built even where it stays hidden, so the record's `quit` pointer is set on every
  // platform and code that goes through Buttons() finds an object behind it.
  s.quit->gameObject().SetActive(canQuit);
  s.close = &CloseButton(r, box);
  s.close->OnClick([&settings] { settings.PressedBackBtn(); });
  // Back reuses the close button's click, so both ways out run the same handler.
  s.back = ClickOf(*s.close);
  panel.SetActive(false);
  return s;
}

CreditsScreen CreditsScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  CreditsScreen s;
  GameObject& panel = Panel(r, b.canvas, "CreditsPanel");
  s.panel = &panel;
  auto& credits = panel.AddComponent<CreditUI>();
  b.ui->creditPanel = &panel;
  GameObject& box = PopupBox(r, panel, "Credits", kSettingsBoxSize);
  credits.popup = &box;
  const char* lines[] = {"Tandem", "Design, code, art and music by the Tandem team",
                         "Built with SDL2, Box2D, SQLite and DejaVu fonts", "Thank you for playing!"};
  // The count must match the array above. The lines go down in steps of 100, at y 130, 30, -70 and
  // -170, and the first is set larger, as a heading.
  for (int i = 0; i < 4; ++i)
    Label(r, box, "Line" + std::to_string(i), lines[i], {0.5f, 0.5f}, {0.0f, 130.0f - 100.0f * static_cast<float>(i)},
          {880.0f, 90.0f}, i == 0 ? 64.0f : 42.0f);
  s.close = &CloseButton(r, box);
  s.close->OnClick([&credits] { credits.PressedBackBtn(); });
  s.back = ClickOf(*s.close);
  panel.SetActive(false);
  return s;
}

ControlsScreen ControlsScreen::Build(ScreenBuild& b) {
  namespace keys = key_bindings;
  using Device = ControlMap::Device;
  platform::Runtime& r = b.runtime;
  ControlsScreen s;
  GameObject& panel = Panel(r, b.canvas, "ControlsPanel");
  s.panel = &panel;
  auto& popup = panel.AddComponent<PopupUI>();
  // Bigger than the settings and the options beneath: it covers them whole, its close
  // button away from theirs, at every scale (they grow alike, PanelFit).
  GameObject& box = PopupBox(r, panel, "Controls", kControlsBoxSize);
  popup.popup = &box;
  // The title a little lower than on the smaller popups, inside the panel's inner line.
  box.Child(0).GetComponent<platform::RectTransform>()->SetAnchoredPosition({0.0f, -150.0f});  // its title
  auto& card = panel.AddComponent<ControlsCard>();
  // Taken once, so PlayerControls has to be on the canvas before this runs. The reset and close
  // handlers test the pointer for null before they use it.
  card.controls = b.canvas.GetComponent<PlayerControls>();

  // Middles of the three columns. With widths of 280, 480 and 380 they span -640 to -360, -280 to
  // 200 and 240 to 620, inside the box's half width of 750.
  constexpr float kWhatX = -500.0f, kKeysX = -40.0f, kPadsX = 430.0f;
  constexpr platform::Vector2 kKeyCell{480.0f, 62.0f}, kPadCell{380.0f, 62.0f};
  constexpr float kFont = 34.0f;
  float y = 265.0f;
  int n = 0;
  // Places a label on the current row: `y` and `n` are captured by reference, so both must be
  // moved on before a new row starts. The number keeps object names apart, "What0" being the
  // header and "What1" the first action.
  auto text = [&](const std::string& name, const std::string& words, float x, float width) {
    platform::TextLabel& label =
        Label(r, box, name + std::to_string(n), words, {0.5f, 0.5f}, {x, y}, {width, 60.0f}, kFont);
    return &label;
  };
  // Makes one remappable cell at the current `y`, stores its button in the record's field and
  // registers its label with the card. The caption starts empty, since the binding to show is the
  // card's business.
  auto cell = [&](platform::Button*& field, ControlAction action, Device device) {
    const bool keyCell = device == Device::Keyboard;
    const std::string name = std::string(ControlMap::Id(action)) + (keyCell ? "Keys" : "Pads");
    platform::Button& button = TextButton(r, box, name, "", {keyCell ? kKeysX : kPadsX, y}, "button-wide-soft",
                                          keyCell ? kKeyCell : kPadCell);
    platform::TextLabel* label = button.gameObject().GetComponentInChildren<platform::TextLabel>();
    label->SetFontSize(kFont);
    field = &button;
    card.cells.push_back({action, device, label});
    // The action and device are copied because they are parameters of this lambda and end with the
    // call. The card is a component of the panel and can be held by reference.
    button.OnClick([&card, action, device] { card.PressedCell(action, device); });
  };
  text("What", "", kWhatX, 280.0f);
  text("Keys", "Keyboard", kKeysX, 480.0f);
  text("Pads", "Controller", kPadsX, 380.0f);
  // Member pointers let one loop fill the record's named fields, so a new action needs its field,
  // its entry in Buttons() and a row here.
  struct Row {
    ControlAction action;
    platform::Button* ControlsScreen::*key;
    platform::Button* ControlsScreen::*pad;  // null: no controller button
  };
  using S = ControlsScreen;
  const Row rows[] = {{ControlAction::Left, &S::leftkey, &S::leftpad},   {ControlAction::Right, &S::rightkey, &S::rightpad},
                      {ControlAction::Jump, &S::jumpkey, &S::jumppad},   {ControlAction::Push, &S::pushkey, &S::pushpad},
                      {ControlAction::Restart, &S::restartkey, nullptr}, {ControlAction::Next, &S::nextkey, nullptr},
                      {ControlAction::Home, &S::homekey, nullptr}};
  constexpr float kRowStep = 62.0f;
  for (const Row& row : rows) {
    // Stepping down first leaves the header at 265: the first action lands at 203 and the seventh
    // at -169. The step equals the cell height, so neighbouring rows touch without overlapping.
    y -= kRowStep;
    ++n;
    text("What", std::string(ControlMap::Title(row.action)), kWhatX, 280.0f)
        ->SetAlignment(platform::TextAlignment::MiddleLeft);
    cell(s.*row.key, row.action, Device::Keyboard);
    // An action without a controller button gets a plain dash, which cannot be pressed and is not
    // added to the card's cells. Seven key cells and four pad cells make eleven.
    if (row.pad != nullptr)
      cell(s.*row.pad, row.action, Device::Controller);
    else
      text("Pads", "-", kPadsX, 380.0f);
  }
  // What cannot be moved: the menus' keys and the pause.
  const std::array<std::array<std::string, 3>, 2> fixed{{
      {"Pause", keys::KeyLabel(keys::kPauseKey), keys::PadLabel(keys::kPausePad)},
      {"Menus", "arrows, Tab, Enter", "d-pad, A, B"},
  }};
  // Goes on from the same `y` and `n`, at -231 and -293. These are labels only, so there is
  // nothing to press and the card does not know them.
  for (const auto& row : fixed) {
    y -= kRowStep;
    ++n;
    text("What", row[0], kWhatX, 280.0f)->SetAlignment(platform::TextAlignment::MiddleLeft);
    text("Keys", row[1], kKeysX, 480.0f);
    text("Pads", row[2], kPadsX, 380.0f);
  }
  // A longer step than between rows, to y -373, because the reset button is 76 high where a row is
  // 62.
  y -= 80.0f;
  card.message = &Label(r, box, "Message", "", {0.5f, 0.5f}, {-230.0f, y}, {820.0f, 80.0f}, 30.0f);
  card.message->SetAlignment(platform::TextAlignment::MiddleLeft);
  s.reset = &TextButton(r, box, "ResetButton", "Reset to defaults", {430.0f, y}, "button-wide-soft", {380.0f, 76.0f});
  s.reset->gameObject().GetComponentInChildren<platform::TextLabel>()->SetFontSize(kFont);
  s.reset->OnClick([&card] {
    if (card.controls != nullptr) card.controls->ResetToDefaults();
    card.Refresh();
  });
  // Comes after the cells and the message label are in place, so that the card has all of them to
  // work on.
  card.Refresh();
  s.close = &CloseButton(r, box);
  s.close->OnClick([&card, &popup] {
    // A pressed cell may still be waiting for its new key. The wait is called off before the popup
    // closes, so that a later press is not taken as the binding.
    if (card.controls != nullptr) card.controls->CancelWait();
    popup.PressedBackBtn();
  });
  s.back = ClickOf(*s.close);
  // Refreshes before the popup starts, so the card opens with the bindings as they are now, not as
  // they were when it was built.
  s.open = [&popup, &card] {
    card.Refresh();
    popup.OnStart();
  };
  panel.SetActive(false);
  return s;
}

QuitScreen QuitScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  QuitScreen s;
  GameObject& panel = Panel(r, b.canvas, "QuitPanel");
  s.panel = &panel;
  auto& question = panel.AddComponent<PopupUI>();
  GameObject& box = PopupBox(r, panel, "Leave Tandem?", {1000.0f, 560.0f});
  question.popup = &box;
  Label(r, box, "Text", "Your progress is kept.", {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 80.0f}, 46.0f);
  s.stay = &TextButton(r, box, "StayButton", "Stay", {-200.0f, -140.0f}, "button-wide-soft");
  s.stay->OnClick([&question] { question.PressedBackBtn(); });
  s.quit = &TextButton(r, box, "QuitButton", "Quit", {200.0f, -140.0f});
  s.quit->OnClick([&r] { r.App().RequestQuit(); });
  // There is no close button here, so Back answers "Stay" and can't end the game by accident.
  s.back = ClickOf(*s.stay);
  s.open = [&question] { question.OnStart(); };
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
