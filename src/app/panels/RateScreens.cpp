/*
 * Builds two popups, the rating request and the end-of-content notice, in the same way. A panel
 * gets its component and is registered in `b.ui`, which must be set; a PopupBox is handed to the
 * component as its popup; button clicks call the component; and the panel is left hidden. In both,
 * `back` clicks the left, softer button, so leaving by key runs the same code as pressing it.
 */
#include "app/panels/RateScreens.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "screens/NoticeUI.h"
#include "screens/RateUI.h"
#include "screens/UIManager.h"

namespace tandem {

using namespace panel_parts;
using platform::GameObject;

// The builder makes kMaxStars buttons while the script names and the check for missing buttons
// count kStars, so a mismatch stops the compile.
static_assert(RateScreen::kStars == RateUI::kMaxStars);

RateScreen RateScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  RateScreen s;
  GameObject& panel = Panel(r, b.canvas, "RatePanel");
  s.panel = &panel;
  auto& rate = panel.AddComponent<RateUI>();
  b.ui->ratePanel = &panel;
  GameObject& box = PopupBox(r, panel, "Enjoying Tandem?", {1100.0f, 720.0f});
  rate.popup = &box;
  Label(r, box, "Question", "Tap the stars to rate the game", {0.5f, 0.5f}, {0.0f, 120.0f}, {920.0f, 80.0f}, 46.0f);
  // Counted from 1, as PressedStar is. Star 1 is centred at x -320, star 3 at 0 and star 5 at 320;
  // a step of 160 leaves 20 between pictures 140 wide.
  for (int n = 1; n <= RateUI::kMaxStars; ++n) {
    GameObject& star = Picture(r, box, "Star" + std::to_string(n), "star-off", {0.5f, 0.5f},
                               {-320.0f + 160.0f * static_cast<float>(n - 1), -10.0f}, {140.0f, 140.0f});
    // Lit by default: the rating starts at five stars.
    rate.stars.push_back(&Picture(r, star, "Lit", "star-on", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}));
    // The button sits on the outer star, not on the lit picture, so hiding that picture does not
    // take the button away.
    platform::Button& button = Pressable(star.AddComponent<platform::Button>());
    // `n` is captured by value, since the loop variable is gone by the time a star is clicked.
    button.OnClick([&rate, n] { rate.PressedStar(n); });
    s.stars.push_back(&button);
  }
  s.later = &TextButton(r, box, "LaterButton", "Later", {-200.0f, -210.0f}, "button-wide-soft");
  s.later->OnClick([&rate] { rate.PressedLater(); });
  s.rate = &TextButton(r, box, "RateButton", "Rate", {200.0f, -210.0f});
  s.rate->OnClick([&rate] { rate.PressedRate(); });
  // Has to follow the assignment of `later`, which it dereferences. It refers to the button
  // itself, not to `s`, so it stays valid when the struct is returned and moved.
  s.back = ClickOf(*s.later);
  panel.SetActive(false);
  return s;
}

NoticeScreen NoticeScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  NoticeScreen s;
  GameObject& panel = Panel(r, b.canvas, "NoticePanel");
  s.panel = &panel;
  auto& notice = panel.AddComponent<NoticeUI>();
  b.ui->noticePanel = &panel;
  GameObject& box = PopupBox(r, panel, "You did it!", {1100.0f, 700.0f});
  notice.popup = &box;
  Label(r, box, "Line0", "You have played every level.", {0.5f, 0.5f}, {0.0f, 80.0f}, {920.0f, 80.0f}, 50.0f);
  Label(r, box, "Line1", "New levels are on their way!", {0.5f, 0.5f}, {0.0f, -10.0f}, {920.0f, 80.0f}, 50.0f);
  // Scripts reach this button as "ok" or by its alias "close", from NoticeScreen::Buttons(); the
  // object name plays no part in that lookup.
  s.ok = &TextButton(r, box, "CloseButton", "OK", {-200.0f, -200.0f}, "button-wide-soft");
  s.ok->OnClick([&notice] { notice.PressedBackBtn(); });
  s.store = &TextButton(r, box, "StoreButton", "Rate us", {200.0f, -200.0f});
  s.store->OnClick([&notice] { notice.PressedRateBtn(); });
  s.back = ClickOf(*s.ok);
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
