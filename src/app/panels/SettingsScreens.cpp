#include "app/panels/SettingsScreens.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/scene/Application.h"
#include "platform/ui/Button.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "app/KeyBindings.h"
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
  settings.spriteMoveBtn = {platform::Sprite{"switch-off"}, platform::Sprite{"switch-on"}};
  s.music = &SettingRow(r, box, "Music", "icon-music", 170.0f, settings.moveBtnMusicImg, settings.moveMusic);
  s.music->OnClick([&settings] { settings.PressedMusicBtn(); });
  s.sound = &SettingRow(r, box, "Sound", "icon-sound", 20.0f, settings.moveBtnSoundImg, settings.moveSound);
  s.sound->OnClick([&settings] { settings.PressedSoundBtn(); });
  s.credits = &TextButton(r, box, "CreditsButton", "Credits", {-200.0f, -140.0f}, "button-wide-soft");
  s.credits->OnClick([&settings] { settings.PressedCreditBtn(); });
  s.controls = &TextButton(r, box, "ControlsButton", "Controls", {200.0f, -140.0f}, "button-wide-soft");
  s.controls->OnClick([&r] {
    if (auto* controls = r.FindComponent<ScreenOf<ControlsScreen>>()) controls->gameObject().GetComponent<PopupUI>()->OnStart();
  });
  s.quit = &TextButton(r, box, "QuitButton", "Quit game", {0.0f, -300.0f}, "button-wide-soft");
  s.quit->OnClick([&r] { r.App().RequestQuit(); });
  s.quit->gameObject().SetActive(r.App().CanQuit());
  s.close = &CloseButton(r, box);
  s.close->OnClick([&settings] { settings.PressedBackBtn(); });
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
  platform::Runtime& r = b.runtime;
  ControlsScreen s;
  GameObject& panel = Panel(r, b.canvas, "ControlsPanel");
  s.panel = &panel;
  auto& card = panel.AddComponent<PopupUI>();
  // As big as the settings beneath: it covers them whole, its close button over theirs,
  // at every scale (the two grow alike, PanelFit).
  GameObject& box = PopupBox(r, panel, "Controls", kSettingsBoxSize);
  card.popup = &box;
  auto pair = [](platform::Button* IngameScreen::*a, platform::Button* IngameScreen::*b2) {
    const auto first = keys::LabelsOf(a, false), second = keys::LabelsOf(b2, false);
    std::vector<std::string> both;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) both.push_back(first[i] + " " + second[i]);
    return keys::OneOf(both);
  };
  auto shortcut = [](Shortcut which) {
    for (const auto& k : keys::kShortcutKeys)
      if (k.shortcut == which) return keys::KeyLabel(k.key);
    return std::string();
  };
  struct Row {
    std::string what, keyboard, controller;
  };
  const Row rows[] = {
      {"", "Keyboard", "Controller"},
      {"Run", pair(&IngameScreen::left, &IngameScreen::right), "d-pad, stick"},
      {"Jump", keys::OneOf(keys::LabelsOf(&IngameScreen::jump, false)),
       keys::OneOf(keys::LabelsOf(&IngameScreen::jump, true))},
      {"Push", keys::OneOf(keys::LabelsOf(&IngameScreen::push, false)),
       keys::OneOf(keys::LabelsOf(&IngameScreen::push, true))},
      {"Restart", shortcut(Shortcut::Restart), "-"},
      {"Next level", shortcut(Shortcut::Next), "-"},
      {"Home", shortcut(Shortcut::Home), "-"},
      {"Pause", keys::KeyLabel(keys::kPauseKey), keys::PadLabel(keys::kPausePad)},
      {"Menus", "arrows, Tab, Enter", "d-pad, A, B"},
  };
  float y = 206.0f;
  int n = 0;
  for (const Row& row : rows) {
    const std::string i = std::to_string(n++);
    Label(r, box, "What" + i, row.what, {0.5f, 0.5f}, {-330.0f, y}, {280.0f, 64.0f}, 38.0f)
        .SetAlignment(platform::TextAlignment::MiddleLeft);
    Label(r, box, "Keys" + i, row.keyboard, {0.5f, 0.5f}, {0.0f, y}, {330.0f, 64.0f}, 38.0f);
    Label(r, box, "Pads" + i, row.controller, {0.5f, 0.5f}, {320.0f, y}, {290.0f, 64.0f}, 38.0f);
    y -= 66.0f;
  }
  s.close = &CloseButton(r, box);
  s.close->OnClick([&card] { card.PressedBackBtn(); });
  s.back = ClickOf(*s.close);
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
  s.back = ClickOf(*s.stay);
  s.open = [&question] { question.OnStart(); };
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
