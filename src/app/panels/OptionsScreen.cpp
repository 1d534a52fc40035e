/*
 * Builds the Options page: a popup box with two volume rows, four choice rows and a button to the
 * controls card. Small helpers lay out a row at a given height and pass back its buttons and value
 * label, the buttons into the screen record and the labels into OptionsUI. Presses go to
 * OptionsUI, which holds the labels that show the values. The page starts hidden and is opened
 * through the record's open function.
 */
#include "app/panels/OptionsScreen.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "app/panels/SettingsScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/OptionsUI.h"

namespace tandem {
namespace {

using namespace panel_parts;
using platform::GameObject;

/// Where a row's name goes (left-aligned, wide enough for "Character marks" at 150 %)
/// and its value, and the size of the words, canvas units.
constexpr float kNameX = -205.0f;
// Centred on kNameX, the name spans -545 to 135, which ends 25 units short of a choice pill: that
// is centred on 330 and 340 wide, so it starts at 160. Widening either one eats into this gap.
constexpr platform::Vector2 kNameSize{680.0f, 90.0f};
constexpr float kNameFont = 46.0f;
constexpr float kValueX = 330.0f;
/// A pill that shows the choice and takes the next one when pressed.
constexpr platform::Vector2 kChoiceSize{340.0f, 90.0f};
/// The volume's round − and + buttons, each side of its value.
constexpr float kStepSize = 96.0f;
// Puts the buttons' centres at 170 and 490. With buttons 96 wide, their inner edges are at 218 and
// 442, which leaves 12 units clear on each side of the 200 wide value.
constexpr float kStepOffset = 160.0f;
constexpr float kValueFont = 44.0f;

// Finds the label beneath a button and sets its size for a row. The button must have a TextLabel
// beneath it, as the result is used without a check.
platform::TextLabel& ValueOf(platform::Button& button) {
  auto* label = button.gameObject().GetComponentInChildren<platform::TextLabel>();
  label->SetFontSize(kValueFont);
  return *label;
}

void RowName(platform::Runtime& r, GameObject& box, const std::string& name, const std::string& text, float y) {
  Label(r, box, name + "Label", text, {0.5f, 0.5f}, {kNameX, y}, kNameSize, kNameFont)
      .SetAlignment(platform::TextAlignment::MiddleLeft);
}

/// A row with a pill that shows the choice: its button, and the label on it.
platform::Button& ChoiceRow(platform::Runtime& r, GameObject& box, const std::string& name, const std::string& text,
                            float y, platform::TextLabel*& value) {
  // The name and the pill share one y, which keeps them on the same line.
  RowName(r, box, name, text, y);
  platform::Button& button = TextButton(r, box, name + "Button", "", {kValueX, y}, "button-wide-soft", kChoiceSize);
  // The parameter is a reference to the caller's pointer, so this fills the OptionsUI field
  // directly.
  value = &ValueOf(button);
  return button;
}

/// A volume row: − and + buttons round the percentage.
void VolumeRow(platform::Runtime& r, GameObject& box, const std::string& name, const std::string& text, float y,
               platform::Button*& down, platform::Button*& up, platform::TextLabel*& value) {
  // Down, value and up are made from left to right around kValueX. The three pointers are
  // references to the caller's fields and are set here, so handlers can be attached only after
  // this returns.
  RowName(r, box, name, text, y);
  const platform::Vector2 middle{0.5f, 0.5f};
  down = &MenuButton(r, box, name + "Down", "button-minus", middle, {kValueX - kStepOffset, y}, kStepSize);
  value = &Label(r, box, name + "Value", "", middle, {kValueX, y}, {200.0f, 90.0f}, kValueFont);
  up = &MenuButton(r, box, name + "Up", "button-plus", middle, {kValueX + kStepOffset, y}, kStepSize);
}

}  // namespace

OptionsScreen OptionsScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  OptionsScreen s;
  GameObject& panel = Panel(r, b.canvas, "OptionsPanel");
  s.panel = &panel;
  auto& options = panel.AddComponent<OptionsUI>();
  GameObject& box = PopupBox(r, panel, "Options", kOptionsBoxSize);
  options.popup = &box;
  // Rows run down from kTop in steps of kStep: 240, 152, 64, -24, -112 and -200.
  constexpr float kTop = 240.0f, kStep = 88.0f;
  float y = kTop;
  VolumeRow(r, box, "Music", "Music volume", y, s.musicdown, s.musicup, options.musicValue);
  // The argument is the direction of the step: -1 for down, 1 for up.
  s.musicdown->OnClick([&options] { options.PressedMusic(-1); });
  s.musicup->OnClick([&options] { options.PressedMusic(1); });
  y -= kStep;
  VolumeRow(r, box, "Sound", "Sound volume", y, s.sounddown, s.soundup, options.soundValue);
  s.sounddown->OnClick([&options] { options.PressedSound(-1); });
  s.soundup->OnClick([&options] { options.PressedSound(1); });
  y -= kStep;
  s.text = &ChoiceRow(r, box, "TextSize", "Text size", y, options.textSizeValue);
  s.text->OnClick([&options] { options.PressedTextSize(); });
  y -= kStep;
  s.marks = &ChoiceRow(r, box, "Marks", "Character marks", y, options.marksValue);
  s.marks->OnClick([&options] { options.PressedMarks(); });
  y -= kStep;
  s.motion = &ChoiceRow(r, box, "Motion", "Reduced motion", y, options.motionValue);
  s.motion->OnClick([&options] { options.PressedMotion(); });
  y -= kStep;
  s.speed = &ChoiceRow(r, box, "Speed", "Assist speed", y, options.speedValue);
  s.speed->OnClick([&options] { options.PressedSpeed(); });
  // A little more than one step sets the Controls button apart from the rows: -200 - 105 puts it
  // at -305.
  y -= kStep + 17.0f;
  s.controls = &TextButton(r, box, "ControlsButton", "Controls", {0.0f, y}, "button-wide-soft", kWideTextButtonSize);
  s.controls->OnClick([&r] {
    // Looked up at the press, so the controls screen may be built after this one. If there is
    // none, the press does nothing.
    if (auto* controls = r.FindComponent<ScreenOf<ControlsScreen>>()) controls->screen.open();
  });
  // Comes after the rows, which set the six value labels in OptionsUI and leave their text empty.
  options.Refresh();
  s.close = &CloseButton(r, box);
  s.close->OnClick([&options] { options.PressedBackBtn(); });
  s.back = ClickOf(*s.close);
  // Captures OptionsUI by reference, so the function may be called only while the panel exists.
  s.open = [&options] { options.OnStart(); };
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
