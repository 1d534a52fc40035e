/*
 * Builds three skin screens: the shop, the special offer and the popup for a new skin. Each Build
 * creates a panel with its component, registers the panel with the UIManager, and gives the
 * component pointers to the objects it has to change, while the returned record keeps the buttons
 * themselves. Clicks go straight to the component's Pressed methods, so which page, marker or skin
 * is shown is decided there and not here. The panels are left inactive.
 */
#include "app/panels/SkinScreens.h"

#include <string>

#include "app/panels/PanelParts.h"
#include "app/panels/ScreenBuild.h"
#include "platform/ui/Button.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/UIManager.h"
#include "skins/RewardCharacterUI.h"
#include "skins/ShopUI.h"
#include "skins/SpecialOfferUI.h"

namespace tandem {

using namespace panel_parts;
using platform::GameObject;

ShopScreen ShopScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  ShopScreen s;
  GameObject& panel = Panel(r, b.canvas, "ShopPanel");
  s.panel = &panel;
  // Fully opaque, where the offer and the reward put a dimmer behind their content instead.
  panel.AddComponent<platform::Image>().SetColor({0.99f, 0.93f, 0.82f, 1.0f});
  auto& shop = panel.AddComponent<ShopUI>();
  b.ui->shopPanel = &panel;
  Label(r, panel, "Title", "Skins", {0.5f, 1.0f}, {0.0f, -110.0f}, {900.0f, 130.0f}, 96.0f);
  GameObject& content = r.CreateGameObject("Content", &panel);
  // The pages are children of this rect, so moving it slides them all together.
  shop.content = &Rect(content, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 500.0f});
  // Sized by kPages: if that grows, a name has to be added here, as the missing entries would be
  // null pointers and Label needs a text. The sprites for the new skin number are needed too.
  const char* names[ShopUI::kPages] = {"Sky and Blossom", "Apple and Berry", "Starlight"};
  for (int skin = 0; skin < ShopUI::kPages; ++skin) {
    const std::string n = std::to_string(skin);
    GameObject& page = r.CreateGameObject("Page" + n, &content);
    // Pages stand side by side, one page width apart: skin 0 at x 0, skin 1 at kPageWidth, skin 2
    // at twice that.
    Rect(page, {0.5f, 0.5f}, {ShopUI::kPageWidth * static_cast<float>(skin), 60.0f}, {1000.0f, 460.0f});
    Picture(r, page, "Character1", "character1-skin" + n + "-stand", {0.5f, 0.5f}, {-170.0f, 30.0f}, {320.0f, 320.0f});
    Picture(r, page, "Character2", "character2-skin" + n + "-stand", {0.5f, 0.5f}, {170.0f, 30.0f}, {320.0f, 320.0f});
    Label(r, page, "Name", names[skin], {0.5f, 0.5f}, {0.0f, -190.0f}, {900.0f, 90.0f}, 60.0f);
  }
  s.prev = &ControlButton(r, panel, "LeftButton", "button-left", {0.5f, 0.5f}, {-720.0f, 60.0f});
  s.prev->OnClick([&shop] { shop.PressedLeftBtn(); });
  // The component gets the whole object, which it can show or hide, while the record keeps the
  // button for its clicks.
  shop.leftBtn = &s.prev->gameObject();
  s.next = &ControlButton(r, panel, "RightButton", "button-right", {0.5f, 0.5f}, {720.0f, 60.0f});
  s.next->OnClick([&shop] { shop.PressedRightBtn(); });
  shop.rightBtn = &s.next->gameObject();
  // This button, the "In use" marker, the padlock and the try button all share the spot at y -330.
  // They are alternatives for the current page, so no more than one should be active at a time.
  s.select = &TextButton(r, panel, "UseButton", "Use", {0.0f, -330.0f});
  s.select->OnClick([&shop] { shop.PressedUseBtn(); });
  shop.useBtn = &s.select->gameObject();
  GameObject& used = Picture(r, panel, "InUseMarker", "panel", {0.5f, 0.5f}, {0.0f, -330.0f}, {420.0f, 120.0f});
  // Lets the panel picture stretch to the wide 420 by 120 shape instead of keeping its own
  // proportions.
  used.GetComponent<platform::Image>()->SetPreserveAspect(false);
  Label(r, used, "Caption", "In use", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 110.0f}, 48.0f);
  shop.usedBtn = &used;
  shop.lockBtn = &Picture(r, panel, "LockMarker", "padlock", {0.5f, 0.5f}, {0.0f, -330.0f}, {150.0f, 150.0f});
  // A child of the padlock, so it appears and disappears with it. The level is only wording here
  // and has to be kept in step with the actual unlocking rule.
  Label(r, *shop.lockBtn, "Caption", "Win level 10 to unlock", {0.5f, 0.5f}, {0.0f, -110.0f}, {700.0f, 70.0f}, 44.0f);
  s.tryIt = &TextButton(r, panel, "TryButton", "Watch to try", {0.0f, -330.0f}, "button-wide", kWideTextButtonSize);
  s.tryIt->OnClick([&shop] { shop.PressedWatchAdsBtn(); });
  shop.tryBtn = &s.tryIt->gameObject();
  // Hangs below the try button as its child and is hidden along with it. "0/7" is a starting text;
  // the shop holds the label so that it can put in the real count.
  shop.videoWatchTxt = &Label(r, s.tryIt->gameObject(), "VideoCount", "0/7", {0.5f, 0.5f}, {0.0f, -110.0f},
                              {400.0f, 80.0f}, 48.0f);
  s.close = &ControlButton(r, panel, "CloseButton", "button-close", {1.0f, 1.0f}, {-100.0f, -100.0f});
  s.close->gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  s.close->OnClick([&shop] { shop.PressedBackBtn(); });
  s.back = ClickOf(*s.close);
  // Hides the four alternatives, which would otherwise lie on top of each other, until the shop
  // picks one. The left arrow goes too, as the first page has nothing to its left; the right arrow
  // stays.
  for (GameObject* o : {shop.useBtn, shop.usedBtn, shop.lockBtn, shop.tryBtn, shop.leftBtn}) o->SetActive(false);
  panel.SetActive(false);
  return s;
}

OfferScreen OfferScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  OfferScreen s;
  GameObject& panel = Panel(r, b.canvas, "SpecialOfferPanel");
  s.panel = &panel;
  Dimmer(r, panel);
  auto& offer = panel.AddComponent<SpecialOfferUI>();
  b.ui->specialOfferPanel = &panel;
  GameObject& box = Picture(r, panel, "Popup", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 860.0f});
  offer.popup = &box;
  Label(r, box, "Title", "Special offer", {0.5f, 0.5f}, {0.0f, 290.0f}, {900.0f, 120.0f}, 88.0f);
  // Two lines, clear of the panel's edge.
  Label(r, box, "Text", "Watch a sponsor break and play your next level like this!", {0.5f, 0.5f}, {0.0f, 180.0f},
        {820.0f, 120.0f}, 44.0f);
  // The pair shown is fixed to skin 2, so offering another skin means changing both sprite names
  // here.
  Picture(r, box, "Character1", "character1-skin2-stand", {0.5f, 0.5f}, {-140.0f, 0.0f}, {220.0f, 220.0f});
  Picture(r, box, "Character2", "character2-skin2-stand", {0.5f, 0.5f}, {140.0f, 0.0f}, {220.0f, 220.0f});
  offer.watchAdsTxt = &Label(r, box, "VideoCount", "0/7", {0.5f, 0.5f}, {0.0f, -155.0f}, {600.0f, 80.0f}, 52.0f);
  s.watch = &TextButton(r, box, "WatchButton", "Watch", {0.0f, -270.0f});
  s.watch->OnClick([&offer] { offer.PressedTryBtn(); });
  // Anchored to the corner of the box, not of the panel as in the shop, so it stays with the
  // popup.
  s.close = &ControlButton(r, box, "CloseButton", "button-close", {1.0f, 1.0f}, {-40.0f, -40.0f});
  s.close->gameObject().GetComponent<platform::RectTransform>()->SetSize({130.0f, 130.0f});
  s.close->OnClick([&offer] { offer.PressedBackBtn(); });
  s.back = ClickOf(*s.close);
  panel.SetActive(false);
  return s;
}

RewardScreen RewardScreen::Build(ScreenBuild& b) {
  platform::Runtime& r = b.runtime;
  RewardScreen s;
  GameObject& panel = Panel(r, b.canvas, "RewardCharacterPanel");
  s.panel = &panel;
  Dimmer(r, panel);
  auto& reward = panel.AddComponent<RewardCharacterUI>();
  b.ui->rewardCharacterPanel = &panel;
  // Only a backdrop: the title, the pairs and the buttons are children of the panel, so moving or
  // resizing the card does not carry them along.
  Picture(r, panel, "Card", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 760.0f});
  Label(r, panel, "Title", "A new look!", {0.5f, 0.5f}, {0.0f, 260.0f}, {900.0f, 130.0f}, 96.0f);
  // Starts at 1, since skin 0 gets no reward pair. The list index is therefore the skin number
  // less one: skin 2 is at index 1.
  for (int skin = 1; skin <= 2; ++skin) {
    const std::string n = std::to_string(skin);
    GameObject& pair = r.CreateGameObject("Skin" + n, &panel);
    // Both pairs get the same place and neither is hidden here, so the component has to leave just
    // one of them showing.
    Rect(pair, {0.5f, 0.5f}, {0.0f, 30.0f}, {600.0f, 300.0f});
    Picture(r, pair, "Character1", "character1-skin" + n + "-stand", {0.5f, 0.5f}, {-140.0f, 0.0f}, {260.0f, 260.0f});
    Picture(r, pair, "Character2", "character2-skin" + n + "-stand", {0.5f, 0.5f}, {140.0f, 0.0f}, {260.0f, 260.0f});
    reward.characterReward.push_back(&pair);
  }
  s.wear = &TextButton(r, panel, "WearButton", "Wear it now", {-215.0f, -250.0f}, "button-wide", kWideTextButtonSize);
  s.wear->OnClick([&reward] { reward.PressedUseBtn(); });
  s.noThanks = &TextButton(r, panel, "NoThanksButton", "No, thanks", {215.0f, -250.0f}, "button-wide",
                            kWideTextButtonSize);
  s.noThanks->OnClick([&reward] { reward.PressedBackBtn(); });
  reward.noThankBtn = &s.noThanks->gameObject();
  // Back counts as declining: it runs the "No, thanks" click and doesn't put the skin on.
  s.back = ClickOf(*s.noThanks);
  panel.SetActive(false);
  return s;
}

}  // namespace tandem
