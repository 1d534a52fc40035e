/*
 * Builds the level select: a content strip holding the pages side by side, a grid of level buttons
 * on each page, the page arrows, the page label and the way back. Each level button is built
 * locked and registered twice, with LevelUI for its looks and with the screen record for its
 * button. Presses carry the level number to LevelUI. The panel is left hidden.
 */
#include "app/panels/LevelsScreen.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "screens/LevelChild.h"
#include "screens/LevelUI.h"
#include "screens/UIManager.h"

namespace tandem {
namespace {

using namespace panel_parts;
using platform::GameObject;
using platform::Vector2;

// The loops below build pages times levels per page, while the record's Buttons() declares a row
// of kLevels. This stops the build if the two counts drift apart.
static_assert(LevelsScreen::kLevels == LevelUI::kPageCount * LevelUI::kLevelsPerPage);

/// One level button: the locked look shown, the open look (tile, number, stars) hidden
/// until the level select opens it.
LevelChild& BuildLevelButton(platform::Runtime& r, GameObject& page, LevelUI& levelUI, int level, Vector2 position) {
  GameObject& o = r.CreateGameObject("Level" + std::to_string(level), &page);
  Rect(o, {0.5f, 0.5f}, position, {220.0f, 220.0f});
  auto& child = o.AddComponent<LevelChild>();
  auto& button = Pressable(o.AddComponent<platform::Button>());
  button.SetInteractable(false);
  // The level is captured by value, as the parameter is gone by the time of a press. LevelUI is
  // captured by reference and must outlive the button, which sits beneath its panel.
  button.OnClick([&levelUI, level] { levelUI.PressedLevelBtn(level); });
  child.button = &button;
  child.lockObj = &Picture(r, o, "Locked", "level-locked", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
  GameObject& open = Picture(r, o, "Open", "level-open", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
  Label(r, open, "Number", std::to_string(level), {0.5f, 0.5f}, {0.0f, 18.0f}, {200.0f, 120.0f}, 92.0f);
  open.SetActive(false);
  child.levelObj = &open;
  // Element 0 is the single star, in the middle.
  const float starX[3] = {0.0f, -60.0f, 60.0f};
  // The stars are children of the button itself, not of the open look, so hiding that look does
  // not hide them and each is switched off here. Star 0 sits at (0, -78), stars 1 and 2 a little
  // higher at (-60, -66) and (60, -66).
  for (int i = 0; i < 3; ++i) {
    GameObject& star = Picture(r, o, "Star" + std::to_string(i), "star-on", {0.5f, 0.5f},
                               {starX[i], i == 0 ? -78.0f : -66.0f}, {64.0f, 64.0f});
    star.SetActive(false);
    child.stars.push_back(&star);
  }
  return child;
}

}  // namespace

LevelsScreen LevelsScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  LevelsScreen s;
  GameObject& panel = Panel(r, b.canvas, "LevelPanel");
  s.panel = &panel;
  auto& levelUI = panel.AddComponent<LevelUI>();
  b.ui->levelPanel = &panel;
  Label(r, panel, "Title", "Choose a level", {0.5f, 1.0f}, {0.0f, -110.0f}, {1000.0f, 120.0f}, 84.0f);
  GameObject& content = r.CreateGameObject("Content", &panel);
  levelUI.content = &Rect(content, {0.5f, 0.5f}, {0.0f, -30.0f}, {1500.0f, 640.0f});
  for (int page = 0; page < LevelUI::kPageCount; ++page) {
    GameObject& pageObject = r.CreateGameObject("Page" + std::to_string(page), &content);
    // Page 0 is centred in the content and each later page lies one page width further right, so
    // moving the content moves them together.
    Rect(pageObject, {0.5f, 0.5f}, {static_cast<float>(page) * LevelUI::kPageWidth, 0.0f}, {1500.0f, 640.0f});
    for (int i = 0; i < LevelUI::kLevelsPerPage; ++i) {
      // Levels count from 1 across the pages: with ten a page, page 2 and i = 3 give level 24.
      const int level = page * LevelUI::kLevelsPerPage + i + 1;
      // Two rows of five: i = 7 is column 2 of the lower row, at x = -560 + 560 = 0 and y = -170.
      const Vector2 at{-560.0f + 280.0f * static_cast<float>(i % 5), i < 5 ? 150.0f : -170.0f};
      LevelChild& child = BuildLevelButton(r, pageObject, levelUI, level, at);
      // Both lists are filled in level order, so level n is element n - 1 in either.
      levelUI.levels.push_back(&child);
      s.levels.push_back(child.button);
    }
  }
  s.next = &MenuButton(r, panel, "NextButton", "button-next", {1.0f, 0.5f}, {-120.0f, -30.0f}, 170.0f);
  s.next->OnClick([&levelUI] { levelUI.PressedNextBtn(); });
  levelUI.nextBtn = &s.next->gameObject();
  s.prev = &MenuButton(r, panel, "PrevButton", "button-back", {0.0f, 0.5f}, {120.0f, -30.0f}, 170.0f);
  s.prev->OnClick([&levelUI] { levelUI.PressedPrevBtn(); });
  levelUI.prevBtn = &s.prev->gameObject();
  s.backButton = &MenuButton(r, panel, "BackButton", "button-home", {0.0f, 1.0f}, {110.0f, -110.0f});
  s.backButton->OnClick([&levelUI] { levelUI.PressedBackBtn(); });
  s.back = ClickOf(*s.backButton);
  levelUI.pageTxt = &Label(r, panel, "PageLabel", "1 / 4", {0.5f, 0.0f}, {0.0f, 110.0f}, {400.0f, 90.0f}, 56.0f);
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
