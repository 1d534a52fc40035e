#include "app/panels/SettingsScreens.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "screens/CreditUI.h"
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
  GameObject& box = PopupBox(r, panel, "Settings", {1000.0f, 760.0f});
  settings.popup = &box;
  settings.spriteMoveBtn = {platform::Sprite{"switch-off"}, platform::Sprite{"switch-on"}};
  s.music = &SettingRow(r, box, "Music", "icon-music", 110.0f, settings.moveBtnMusicImg, settings.moveMusic);
  s.music->OnClick([&settings] { settings.PressedMusicBtn(); });
  s.sound = &SettingRow(r, box, "Sound", "icon-sound", -50.0f, settings.moveBtnSoundImg, settings.moveSound);
  s.sound->OnClick([&settings] { settings.PressedSoundBtn(); });
  s.credits = &TextButton(r, box, "CreditsButton", "Credits", {0.0f, -230.0f}, "button-wide-soft");
  s.credits->OnClick([&settings] { settings.PressedCreditBtn(); });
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
  GameObject& box = PopupBox(r, panel, "Credits", {1100.0f, 760.0f});
  credits.popup = &box;
  const char* lines[] = {"Tandem", "Design, code, art and music by the Tandem team",
                         "Built with SDL2, Box2D, SQLite and DejaVu fonts", "Thank you for playing!"};
  for (int i = 0; i < 4; ++i)
    Label(r, box, "Line" + std::to_string(i), lines[i], {0.5f, 0.5f}, {0.0f, 120.0f - 95.0f * static_cast<float>(i)},
          {980.0f, 90.0f}, i == 0 ? 64.0f : 44.0f);
  s.close = &CloseButton(r, box);
  s.close->OnClick([&credits] { credits.PressedBackBtn(); });
  s.back = ClickOf(*s.close);
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
