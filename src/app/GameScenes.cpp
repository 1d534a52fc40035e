#include "app/GameScenes.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameServices.h"
#include "app/LevelPanels.h"
#include "audio/ClipNames.h"
#include "audio/SoundAndAudioManager.h"
#include "characters/CharacterAnimation.h"
#include "characters/PairSpread.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "world/PhysicsLayers.h"
#include "world/ScreenExtent.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Image.h"
#include "platform/ParticleEffect.h"
#include "platform/PhysicsWorld.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "presentation/AutoDestroy.h"
#include "presentation/CameraController.h"
#include "presentation/CoverView.h"
#include "presentation/HudLayout.h"
#include "presentation/MoveMobile.h"
#include "presentation/ScrollTexture.h"
#include "presentation/ShowFps.h"
#include "progress/GameController.h"
#include "progress/SavingNotice.h"
#include "progress/LanguageManager.h"
#include "screens/CreditUI.h"
#include "screens/EndgameUI.h"
#include "screens/FocusPause.h"
#include "screens/FocusNavigator.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LevelChild.h"
#include "screens/LevelUI.h"
#include "screens/LoadingManager.h"
#include "screens/LoseGameUI.h"
#include "screens/PauseUI.h"
#include "screens/NoticeUI.h"
#include "screens/RateUI.h"
#include "screens/SettingUI.h"
#include "screens/TransitionUI.h"
#include "screens/UIEffect.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/VideoUI.h"
#include "skins/RewardCharacterUI.h"
#include "skins/ShopUI.h"
#include "skins/SkinPanelsLink.h"
#include "skins/SpecialOfferUI.h"
#include "services/RateManager.h"
#include "world/DrawOrder.h"

namespace tandem {
namespace {

using platform::GameObject;
using platform::Runtime;
using platform::Seconds;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

/// Picture size of a character, world units; 2 × 2.
constexpr Vector2 kCharacterArtSize{2.0f, 2.0f};
/// Collision box of a character (inside the rounded edge), world units.
constexpr Vector2 kCharacterBox{1.1f, 1.5f};
/// Rounded edge of the character box, world units: slides over seams between floor blocks.
constexpr float kCharacterEdgeRadius = 0.15f;
/// Where the ground query sits below a character's centre, world units.
constexpr float kGroundCheckDepth = 0.9f;
/// Picture and trigger zone of the door, world units.
constexpr Vector2 kDoorArtSize{3.0f, 4.0f};
constexpr Vector2 kDoorZone{2.2f, 3.6f};
/// Seconds a death effect stays before it removes itself.
constexpr float kDeathEffectLifetime = 1.5f;
/// Seconds each running picture is shown before the other.
constexpr double kRunFrameSeconds = 0.12;
/// Canvas reference resolution, pixels; 1920 × 1080.
constexpr Vector2 kReferenceResolution{1920.0f, 1080.0f};
/// Size of the on-screen buttons, canvas units.
constexpr float kButtonSize = 220.0f;
/// Size of the in-level run, jump and push buttons, canvas units; 190. With their
/// centres 140 from the screen's bottom edge they stay on the ground below the level's
/// walkways at every screen shape.
constexpr float kControlSize = 190.0f;
/// Distance of the outer controls' centres from the screen's bottom and side edges, and
/// between neighbouring controls' centres, canvas units.
constexpr float kControlInset = 140.0f;
constexpr float kControlSpacing = 240.0f;
/// World units kept free above the level for the corner buttons and the title; 3.
constexpr float kHudStrip = 3.0f;
/// Size of the smaller round buttons of the menus (settings, close, arrows), canvas units.
constexpr float kMenuButtonSize = 150.0f;
/// Size of a text button, canvas units.
constexpr Vector2 kTextButtonSize{340.0f, 120.0f};
/// Dark text on light panels.
constexpr platform::Color kInk{0.16f, 0.12f, 0.2f, 1.0f};
/// The darkening behind a popup.
constexpr platform::Color kDim{0.1f, 0.07f, 0.12f, 0.55f};
/// Store page of the companion app that the result panel's banner advertises.
constexpr const char* kCompanionPageUrl = "market://details?id=com.tandem.duo";

platform::RectTransform& Rect(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size,
                              Vector2 pivot = {0.5f, 0.5f}) {
  auto& rect = o.AddComponent<platform::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSize(size);
  return rect;
}

platform::RectTransform& Stretch(GameObject& o) {
  auto& rect = o.AddComponent<platform::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSize({0.0f, 0.0f});
  return rect;
}

platform::TextLabel& Label(Runtime& r, GameObject& parent, const std::string& name, const std::string& text,
                           Vector2 anchor, Vector2 position, Vector2 size, float fontSize) {
  GameObject& o = r.CreateGameObject(name, &parent);
  Rect(o, anchor, position, size);
  auto& label = o.AddComponent<platform::TextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(kInk);
  label.SetAlignment(platform::TextAlignment::MiddleCenter);
  return label;
}

GameObject& Picture(Runtime& r, GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                    Vector2 position, Vector2 size) {
  GameObject& o = r.CreateGameObject(name, &parent);
  Rect(o, anchor, position, size);
  auto& image = o.AddComponent<platform::Image>();
  image.SetSprite(Sprite{sprite});
  image.SetPreserveAspect(true);
  return o;
}

platform::Button& ControlButton(Runtime& r, GameObject& parent, const std::string& name, const std::string& sprite,
                                Vector2 anchor, Vector2 position) {
  GameObject& o = Picture(r, parent, name, sprite, anchor, position, {kButtonSize, kButtonSize});
  return o.AddComponent<platform::Button>();
}

/// Gives a button the press feel: its visual shrinks while held and the click plays.
platform::Button& Pressable(platform::Button& button) {
  GameObject& visual = button.gameObject();
  button.OnPointerDown([&visual] {
    if (UIEffect::instance != nullptr) UIEffect::instance->OnPointDownBtn(visual);
  });
  button.OnPointerUp([&visual] {
    if (UIEffect::instance != nullptr) UIEffect::instance->OnPointUpBtn(visual);
  });
  return button;
}

/// A round menu button with the press feel.
platform::Button& MenuButton(Runtime& r, GameObject& parent, const std::string& name, const std::string& sprite,
                             Vector2 anchor, Vector2 position, float size = kMenuButtonSize) {
  GameObject& o = Picture(r, parent, name, sprite, anchor, position, {size, size});
  return Pressable(o.AddComponent<platform::Button>());
}

/// A pill-shaped button with a word on it, and the press feel.
platform::Button& TextButton(Runtime& r, GameObject& parent, const std::string& name, const std::string& text,
                             Vector2 position, const std::string& sprite = "button-wide") {
  GameObject& o = Picture(r, parent, name, sprite, {0.5f, 0.5f}, position, kTextButtonSize);
  o.GetComponent<platform::Image>()->SetPreserveAspect(false);
  Label(r, o, "Text", text, {0.5f, 0.5f}, {0.0f, 4.0f}, kTextButtonSize, 54.0f);
  return Pressable(o.AddComponent<platform::Button>());
}

GameObject& Panel(Runtime& r, GameObject& parent, const std::string& name) {
  GameObject& o = r.CreateGameObject(name, &parent);
  Stretch(o);
  return o;
}

/// Darkens what lies under a popup and takes the presses meant for it, so nothing
/// beneath can be pressed through the popup.
void Dimmer(Runtime& r, GameObject& panel) {
  GameObject& o = r.CreateGameObject("Dimmer", &panel);
  Stretch(o);
  o.AddComponent<platform::Image>().SetColor(kDim);
  o.AddComponent<platform::Button>();
}

/// Picks the character picture from its animation parameters. The names are made once
/// here: the selector runs every frame for every character.
platform::AnimationController::PoseSelector CharacterPoses(const std::string& stem) {
  struct Poses {
    Sprite push, fall, rise, run1, run2, stand;
  };
  Poses poses{Sprite{stem + "-push"}, Sprite{stem + "-fall"}, Sprite{stem + "-rise"},
              Sprite{stem + "-run1"}, Sprite{stem + "-run2"}, Sprite{stem + "-stand"}};
  return [poses = std::move(poses)](const platform::AnimationController& a, Seconds timeInState) -> const Sprite& {
    if (CharacterAnimation::PushingHard(a)) return poses.push;
    switch (CharacterAnimation::Shown(a)) {
      case CharacterMotion::Falling:
        return poses.fall;
      case CharacterMotion::Rising:
        return poses.rise;
      case CharacterMotion::Running: {
        const auto frame = static_cast<long long>(timeInState.Value() / kRunFrameSeconds);
        return frame % 2 == 0 ? poses.run1 : poses.run2;
      }
      case CharacterMotion::Standing:
        break;
    }
    return poses.stand;
  };
}

platform::Prefab DeathEffect() {
  return platform::Prefab("death-effect", [](Runtime& r) -> GameObject& {
    GameObject& o = r.CreateGameObject("DeathEffect");
    auto& puff = o.AddComponent<platform::ParticleEffect>();
    puff.sortingOrder = DrawOrder::kEffect;
    puff.sprite = Sprite{"puff"};
    puff.count = 10;
    puff.lifetime = Seconds{0.8};
    puff.speed = 4.0f;
    puff.size = 0.7f;
    puff.Play();
    o.AddComponent<AutoDestroy>().timeDestroy = kDeathEffectLifetime;
    return o;
  });
}

PlayerController& BuildCharacter(Runtime& r, int number) {
  GameObject& o = r.CreateGameObject("Player" + std::to_string(number));
  o.SetTag("Player");
  o.SetLayer(PhysicsLayers::kPlayer);
  auto& body = o.AddComponent<platform::Rigidbody2D>(platform::BodyType::Dynamic);
  body.SetMass(1.0f);
  body.SetFixedRotation(true);
  auto& box = o.AddComponent<platform::BoxCollider2D>(kCharacterBox);
  box.SetEdgeRadius(kCharacterEdgeRadius);
  box.SetFriction(0.0f);
  auto& interact = o.AddComponent<PlayerInteract>();
  auto& controller = o.AddComponent<PlayerController>();
  body.SetGravityScale(controller.Settings().gravityScale);

  // The five own children: ground check, one graphic per skin, hearts.
  GameObject& groundCheck = r.CreateGameObject("GroundCheck", &o);
  groundCheck.transform().SetLocalPosition({0.0f, -kGroundCheckDepth, 0.0f});
  controller.SetGroundCheck(groundCheck);
  for (int skin = 0; skin < 3; ++skin) {
    GameObject& graphic = r.CreateGameObject("Skin" + std::to_string(skin), &o);
    auto& sprite = graphic.AddComponent<platform::SpriteRenderer>();
    const std::string stem = "character" + std::to_string(number) + "-skin" + std::to_string(skin);
    sprite.SetSprite(Sprite{stem + "-stand"});
    sprite.SetSize(kCharacterArtSize);
    sprite.SetSortingOrder(DrawOrder::kCharacter);
    auto& animation = graphic.AddComponent<platform::AnimationController>();
    animation.SetPoseSelector(CharacterPoses(stem));
    animation.SetTarget(&sprite);
    graphic.SetActive(skin == 0);
    controller.AddSkin({&graphic, &sprite, &animation});
  }
  GameObject& hearts = r.CreateGameObject("Hearts", &o);
  auto& heartEffect = hearts.AddComponent<platform::ParticleEffect>();
  heartEffect.sortingOrder = DrawOrder::kEffect;
  heartEffect.sprite = Sprite{"heart"};
  heartEffect.count = 8;
  heartEffect.lifetime = Seconds{1.2};
  heartEffect.speed = 3.0f;
  heartEffect.directionDegrees = 90.0f;
  heartEffect.spreadDegrees = 120.0f;
  heartEffect.gravity = -2.0f;
  heartEffect.size = 0.5f;
  interact.SetHeartEffect(heartEffect);
  controller.SetDieEffect(DeathEffect());
  o.SetActive(false);
  return controller;
}

DoorController& BuildDoor(Runtime& r) {
  GameObject& o = r.CreateGameObject("Door");
  o.SetTag("LevelDoor");
  auto& zone = o.AddComponent<platform::BoxCollider2D>(kDoorZone);
  zone.SetTrigger(true);
  auto& door = o.AddComponent<DoorController>();
  GameObject& art = r.CreateGameObject("DoorArt", &o);
  auto& sprite = art.AddComponent<platform::SpriteRenderer>();
  sprite.SetSprite(Sprite{"door-closed"});
  sprite.SetSize(kDoorArtSize);
  sprite.SetSortingOrder(DrawOrder::kDoor);
  auto& animation = art.AddComponent<platform::AnimationController>();
  animation.SetPoseSelector([](const platform::AnimationController& a, Seconds) -> const Sprite& {
    static const Sprite open{"door-open"}, closed{"door-closed"};
    return a.GetInteger("State") == 1 ? open : closed;
  });
  animation.SetTarget(&sprite);
  o.SetActive(false);
  return door;
}

void BuildIngamePanel(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Panel(r, canvas, "IngamePanel");
  auto& ingame = panel.AddComponent<IngameUI>();
  ui.ingamePanel = &panel;
  ingame.levelTxt = &Label(r, panel, "LevelLabel", "LEVEL 1", {0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 100.0f}, 64.0f);

  const Vector2 bottomLeft{0.0f, 0.0f}, bottomRight{1.0f, 0.0f};
  const float inner = kControlInset + kControlSpacing;
  auto& left = ControlButton(r, panel, "LeftButton", "button-left", bottomLeft, {kControlInset, kControlInset});
  left.OnPointerDown([&ingame] { ingame.PressedMoveLeftBtn(); });
  left.OnPointerUp([&ingame] { ingame.PressedCancelMove(); });
  auto& right = ControlButton(r, panel, "RightButton", "button-right", bottomLeft, {inner, kControlInset});
  right.OnPointerDown([&ingame] { ingame.PressedMoveRightBtn(); });
  right.OnPointerUp([&ingame] { ingame.PressedCancelMove(); });
  auto& push = ControlButton(r, panel, "PushButton", "button-push", bottomRight, {-inner, kControlInset});
  push.OnPointerDown([&ingame] { ingame.PressedOpenDoorBtn(); });
  push.OnPointerUp([&ingame] { ingame.PressedCancelOpenDoor(); });
  auto& jump = ControlButton(r, panel, "JumpButton", "button-jump", bottomRight, {-kControlInset, kControlInset});
  jump.OnPointerDown([&ingame] { ingame.PressedJump(); });
  jump.OnPointerUp([&ingame] { ingame.PressedCancelJump(); });

  const Vector2 topLeft{0.0f, 1.0f};
  auto& home = ControlButton(r, panel, "HomeButton", "button-home", topLeft, {100.0f, -100.0f});
  home.gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  home.OnClick([&ingame] { ingame.PressedHomeButton(); });
  auto& restart = ControlButton(r, panel, "RestartButton", "button-restart", topLeft, {270.0f, -100.0f});
  restart.gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  restart.OnClick([&ingame] { ingame.PressedRestartButton(); });
  auto& skip = ControlButton(r, panel, "SkipButton", "button-skip", {1.0f, 1.0f}, {-100.0f, -100.0f});
  skip.gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  skip.OnClick([&ingame] { ingame.PressedSkipLevelBtn(); });
  // Esc does the same; this is the way in for the mouse and touch.
  auto& pause = ControlButton(r, panel, "PauseButton", "button-pause", topLeft, {440.0f, -100.0f});
  pause.OnClick([] {
    if (PauseUI::instance != nullptr) PauseUI::instance->Open();
  });
  for (platform::Button* control : {&left, &right, &push, &jump})
    control->gameObject().GetComponent<platform::RectTransform>()->SetSize({kControlSize, kControlSize});
  // The corner buttons and the title live in the strip the camera keeps above the level.
  auto& hud = panel.AddComponent<HudLayout>();
  hud.cornerButtons = {home.gameObject().GetComponent<platform::RectTransform>(),
                       restart.gameObject().GetComponent<platform::RectTransform>(),
                       pause.gameObject().GetComponent<platform::RectTransform>()};
  hud.rightCornerButtons = {skip.gameObject().GetComponent<platform::RectTransform>()};
  hud.title = ingame.levelTxt->gameObject().GetComponent<platform::RectTransform>();
  hud.scaler = canvas.GetComponent<platform::CanvasScaler>();
  hud.levelTop = ScreenExtent::kHalfHeight;

  // Tutorial overlay: child 0 jump (level 2), 1 run (level 1), 2 portals (level 6), 3 door (level 3).
  GameObject& tutorial = r.CreateGameObject("Tutorial", &panel);
  ingame.tutorial = &Rect(tutorial, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 160.0f});
  const char* hints[4] = {"Tap jump for a hop, hold it to jump higher", "Hold an arrow: both of them run",
                          "Run out at one edge, come back at the other", "Both at the door? Press push!"};
  for (int i = 0; i < 4; ++i)
    Label(r, tutorial, "Hint" + std::to_string(i), hints[i], {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 160.0f}, 48.0f)
        .gameObject()
        .SetActive(false);
  tutorial.SetActive(false);

  GameObject& held = r.CreateGameObject("TutHeld", &panel);
  Rect(held, {0.5f, 0.7f}, {0.0f, 0.0f}, {1200.0f, 300.0f});
  ingame.tutHeldObj = &held;
  ingame.tutHeld1Txt = &Label(r, held, "Line1", "", {0.5f, 1.0f}, {0.0f, -50.0f}, {1200.0f, 90.0f}, 52.0f);
  ingame.tutHeld1Obj = &Picture(r, held, "CagePicture", "cage", {0.5f, 0.5f}, {480.0f, 60.0f}, {110.0f, 110.0f});
  ingame.tutHeld2Txt = &Label(r, held, "Line2", "", {0.5f, 0.5f}, {-120.0f, -40.0f}, {500.0f, 90.0f}, 52.0f);
  ingame.tutHeld2Obj = &Picture(r, held, "KeyPicture", "key", {0.5f, 0.5f}, {190.0f, -40.0f}, {140.0f, 80.0f});
  ingame.tutHeld3Txt = &Label(r, held, "Line3", "", {0.5f, 0.0f}, {0.0f, 50.0f}, {1200.0f, 90.0f}, 52.0f);
  ingame.tutHeld1Obj->SetActive(false);
  ingame.tutHeld2Obj->SetActive(false);
  held.SetActive(false);

  panel.SetActive(false);  // shown by the move into a level
}

/// The card of a result panel with its title; returns the level label under the title.
platform::TextLabel& ResultCard(Runtime& r, GameObject& panel, const std::string& title) {
  Picture(r, panel, "Card", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 640.0f});
  Label(r, panel, "Title", title, {0.5f, 0.5f}, {0.0f, 160.0f}, {800.0f, 140.0f}, 96.0f);
  return Label(r, panel, "LevelLabel", "", {0.5f, 0.5f}, {0.0f, 20.0f}, {800.0f, 100.0f}, 64.0f);
}


/// The skin shop: one page per skin side by side in `content`, paged by the arrows, with
/// the page's one action below: use, in use, locked, or try for a video.
void BuildShop(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Panel(r, canvas, "ShopPanel");
  panel.AddComponent<platform::Image>().SetColor({0.99f, 0.93f, 0.82f, 1.0f});
  auto& shop = panel.AddComponent<ShopUI>();
  ui.shopPanel = &panel;
  Label(r, panel, "Title", "Skins", {0.5f, 1.0f}, {0.0f, -110.0f}, {900.0f, 130.0f}, 96.0f);
  GameObject& content = r.CreateGameObject("Content", &panel);
  shop.content = &Rect(content, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 500.0f});
  const char* names[ShopUI::kPages] = {"Sky and Blossom", "Apple and Berry", "Starlight"};
  for (int skin = 0; skin < ShopUI::kPages; ++skin) {
    const std::string s = std::to_string(skin);
    GameObject& page = r.CreateGameObject("Page" + s, &content);
    Rect(page, {0.5f, 0.5f}, {ShopUI::kPageWidth * static_cast<float>(skin), 60.0f}, {1000.0f, 460.0f});
    Picture(r, page, "Character1", "character1-skin" + s + "-stand", {0.5f, 0.5f}, {-170.0f, 30.0f}, {320.0f, 320.0f});
    Picture(r, page, "Character2", "character2-skin" + s + "-stand", {0.5f, 0.5f}, {170.0f, 30.0f}, {320.0f, 320.0f});
    Label(r, page, "Name", names[skin], {0.5f, 0.5f}, {0.0f, -190.0f}, {900.0f, 90.0f}, 60.0f);
  }
  auto& left = ControlButton(r, panel, "LeftButton", "button-left", {0.5f, 0.5f}, {-720.0f, 60.0f});
  left.OnClick([&shop] { shop.PressedLeftBtn(); });
  shop.leftBtn = &left.gameObject();
  auto& right = ControlButton(r, panel, "RightButton", "button-right", {0.5f, 0.5f}, {720.0f, 60.0f});
  right.OnClick([&shop] { shop.PressedRightBtn(); });
  shop.rightBtn = &right.gameObject();
  auto& use = TextButton(r, panel, "UseButton", "Use", {0.0f, -330.0f});
  use.OnClick([&shop] { shop.PressedUseBtn(); });
  shop.useBtn = &use.gameObject();
  GameObject& used = Picture(r, panel, "InUseMarker", "panel", {0.5f, 0.5f}, {0.0f, -330.0f}, {420.0f, 120.0f});
  used.GetComponent<platform::Image>()->SetPreserveAspect(false);
  Label(r, used, "Caption", "In use", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 110.0f}, 48.0f);
  shop.usedBtn = &used;
  shop.lockBtn = &Picture(r, panel, "LockMarker", "padlock", {0.5f, 0.5f}, {0.0f, -330.0f}, {150.0f, 150.0f});
  Label(r, *shop.lockBtn, "Caption", "Win level 10 to unlock", {0.5f, 0.5f}, {0.0f, -110.0f}, {700.0f, 70.0f}, 44.0f);
  auto& tryIt = TextButton(r, panel, "TryButton", "Watch to try", {0.0f, -330.0f});
  tryIt.OnClick([&shop] { shop.PressedWatchAdsBtn(); });
  shop.tryBtn = &tryIt.gameObject();
  shop.videoWatchTxt = &Label(r, tryIt.gameObject(), "VideoCount", "0/7", {0.5f, 0.5f}, {0.0f, -110.0f},
                              {400.0f, 80.0f}, 48.0f);
  auto& close = ControlButton(r, panel, "CloseButton", "button-close", {1.0f, 1.0f}, {-100.0f, -100.0f});
  close.gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  close.OnClick([&shop] { shop.PressedBackBtn(); });
  for (GameObject* o : {shop.useBtn, shop.usedBtn, shop.lockBtn, shop.tryBtn, shop.leftBtn}) o->SetActive(false);
  panel.SetActive(false);
}

/// The special offer: a sponsor break for a level in skin 2, with the video count.
void BuildSpecialOffer(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Panel(r, canvas, "SpecialOfferPanel");
  Dimmer(r, panel);
  auto& offer = panel.AddComponent<SpecialOfferUI>();
  ui.specialOfferPanel = &panel;
  GameObject& box = Picture(r, panel, "Popup", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 780.0f});
  offer.popup = &box;
  Label(r, box, "Title", "Special offer", {0.5f, 0.5f}, {0.0f, 280.0f}, {900.0f, 120.0f}, 88.0f);
  Label(r, box, "Text", "Watch a sponsor break and play your next level like this!", {0.5f, 0.5f},
        {0.0f, 170.0f}, {1000.0f, 80.0f}, 44.0f);
  Picture(r, box, "Character1", "character1-skin2-stand", {0.5f, 0.5f}, {-140.0f, 10.0f}, {240.0f, 240.0f});
  Picture(r, box, "Character2", "character2-skin2-stand", {0.5f, 0.5f}, {140.0f, 10.0f}, {240.0f, 240.0f});
  offer.watchAdsTxt = &Label(r, box, "VideoCount", "0/7", {0.5f, 0.5f}, {0.0f, -150.0f}, {600.0f, 80.0f}, 52.0f);
  TextButton(r, box, "WatchButton", "Watch", {0.0f, -270.0f}).OnClick([&offer] { offer.PressedTryBtn(); });
  auto& close = ControlButton(r, box, "CloseButton", "button-close", {1.0f, 1.0f}, {-40.0f, -40.0f});
  close.gameObject().GetComponent<platform::RectTransform>()->SetSize({130.0f, 130.0f});
  close.OnClick([&offer] { offer.PressedBackBtn(); });
  panel.SetActive(false);
}

/// The new-skin popup: both characters in the skin just unlocked.
void BuildRewardPopup(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Panel(r, canvas, "RewardCharacterPanel");
  Dimmer(r, panel);
  auto& reward = panel.AddComponent<RewardCharacterUI>();
  ui.rewardCharacterPanel = &panel;
  Picture(r, panel, "Card", "panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 760.0f});
  Label(r, panel, "Title", "A new look!", {0.5f, 0.5f}, {0.0f, 260.0f}, {900.0f, 130.0f}, 96.0f);
  for (int skin = 1; skin <= 2; ++skin) {
    const std::string s = std::to_string(skin);
    GameObject& pair = r.CreateGameObject("Skin" + s, &panel);
    Rect(pair, {0.5f, 0.5f}, {0.0f, 30.0f}, {600.0f, 300.0f});
    Picture(r, pair, "Character1", "character1-skin" + s + "-stand", {0.5f, 0.5f}, {-140.0f, 0.0f}, {260.0f, 260.0f});
    Picture(r, pair, "Character2", "character2-skin" + s + "-stand", {0.5f, 0.5f}, {140.0f, 0.0f}, {260.0f, 260.0f});
    reward.characterReward.push_back(&pair);
  }
  TextButton(r, panel, "WearButton", "Wear it now", {-230.0f, -250.0f}).OnClick([&reward] { reward.PressedUseBtn(); });
  auto& noThanks = TextButton(r, panel, "NoThanksButton", "No, thanks", {230.0f, -250.0f});
  noThanks.OnClick([&reward] { reward.PressedBackBtn(); });
  reward.noThankBtn = &noThanks.gameObject();
  panel.SetActive(false);
}

/// The box of a popup, which the pop-in and pop-out scale, with its title.
GameObject& PopupBox(Runtime& r, GameObject& panel, const std::string& title, Vector2 size) {
  Dimmer(r, panel);
  GameObject& box = r.CreateGameObject("Box", &panel);
  Rect(box, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  auto& card = box.AddComponent<platform::Image>();
  card.SetSprite(Sprite{"panel"});
  Label(r, box, "Title", title, {0.5f, 1.0f}, {0.0f, -110.0f}, {size.x - 160.0f, 120.0f}, 84.0f);
  return box;
}

void BuildHomeExtras(Runtime& r, GameObject& canvas, GameObject& home, HomeUI& homeUI, UIManager& ui) {
  Pressable(ControlButton(r, home, "LevelsButton", "button-levels", {0.5f, 0.5f}, {-300.0f, -260.0f}))
      .OnClick([&homeUI] { homeUI.PressedLevelsBtn(); });
  Pressable(ControlButton(r, home, "ShopButton", "button-shop", {0.5f, 0.5f}, {300.0f, -260.0f}))
      .OnClick([&homeUI] { homeUI.PressedShopBtn(); });
  MenuButton(r, home, "SettingsButton", "button-settings", {0.0f, 1.0f}, {110.0f, -110.0f})
      .OnClick([&homeUI] { homeUI.PressedSettingBtn(); });

  // Shown with the home screen: the title over the meadow.
  GameObject& title = r.CreateGameObject("HomeTitle", &canvas);
  Rect(title, {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 220.0f});
  title.AddComponent<platform::Image>().SetSprite(Sprite{"title-ribbon"});
  Label(r, title, "Text", "Tandem", {0.5f, 0.5f}, {0.0f, 14.0f}, {700.0f, 160.0f}, 110.0f)
      .SetColor({1.0f, 0.98f, 0.94f, 1.0f});
  ui.homeObj = &title;
  homeUI.levelTxt->gameObject().GetComponent<platform::RectTransform>()->SetAnchoredPosition({0.0f, -320.0f});
}

void BuildResultExtras(Runtime& r, GameObject& win, EndgameUI& endgame) {
  endgame.bannerUrl = kCompanionPageUrl;
  // Below the card, between the in-level controls of both corners.
  GameObject& banner = Picture(r, win, "BannerButton", "banner-companion", {0.5f, 0.5f}, {0.0f, -478.0f},
                               {400.0f, 107.0f});
  Label(r, banner, "Text", "More games!", {0.5f, 0.5f}, {20.0f, 0.0f}, {220.0f, 80.0f}, 40.0f);
  Pressable(banner.AddComponent<platform::Button>()).OnClick([&endgame] { endgame.PressedBanner(); });

}

/// One level button: the locked look shown, the open look (tile, number, stars) hidden
/// until the level select opens it.
LevelChild& BuildLevelButton(Runtime& r, GameObject& page, LevelUI& levelUI, int level, Vector2 position) {
  GameObject& o = r.CreateGameObject("Level" + std::to_string(level), &page);
  Rect(o, {0.5f, 0.5f}, position, {220.0f, 220.0f});
  auto& child = o.AddComponent<LevelChild>();
  auto& button = Pressable(o.AddComponent<platform::Button>());
  button.SetInteractable(false);
  button.OnClick([&levelUI, level] { levelUI.PressedLevelBtn(level); });
  child.button = &button;
  child.lockObj = &Picture(r, o, "Locked", "level-locked", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
  GameObject& open = Picture(r, o, "Open", "level-open", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
  Label(r, open, "Number", std::to_string(level), {0.5f, 0.5f}, {0.0f, 18.0f}, {200.0f, 120.0f}, 92.0f);
  open.SetActive(false);
  child.levelObj = &open;
  // Element 0 is the single star, in the middle.
  const float starX[3] = {0.0f, -60.0f, 60.0f};
  for (int i = 0; i < 3; ++i) {
    GameObject& star = Picture(r, o, "Star" + std::to_string(i), "star-on", {0.5f, 0.5f},
                               {starX[i], i == 0 ? -78.0f : -66.0f}, {64.0f, 64.0f});
    star.SetActive(false);
    child.stars.push_back(&star);
  }
  return child;
}

void BuildLevelPanel(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Panel(r, canvas, "LevelPanel");
  auto& levelUI = panel.AddComponent<LevelUI>();
  ui.levelPanel = &panel;
  Label(r, panel, "Title", "Choose a level", {0.5f, 1.0f}, {0.0f, -110.0f}, {1000.0f, 120.0f}, 84.0f);
  GameObject& content = r.CreateGameObject("Content", &panel);
  levelUI.content = &Rect(content, {0.5f, 0.5f}, {0.0f, -30.0f}, {1500.0f, 640.0f});
  for (int page = 0; page < LevelUI::kPageCount; ++page) {
    GameObject& pageObject = r.CreateGameObject("Page" + std::to_string(page), &content);
    Rect(pageObject, {0.5f, 0.5f}, {static_cast<float>(page) * LevelUI::kPageWidth, 0.0f}, {1500.0f, 640.0f});
    for (int i = 0; i < LevelUI::kLevelsPerPage; ++i) {
      const int level = page * LevelUI::kLevelsPerPage + i + 1;
      const Vector2 at{-560.0f + 280.0f * static_cast<float>(i % 5), i < 5 ? 150.0f : -170.0f};
      levelUI.levels.push_back(&BuildLevelButton(r, pageObject, levelUI, level, at));
    }
  }
  auto& next = MenuButton(r, panel, "NextButton", "button-next", {1.0f, 0.5f}, {-120.0f, -30.0f}, 170.0f);
  next.OnClick([&levelUI] { levelUI.PressedNextBtn(); });
  levelUI.nextBtn = &next.gameObject();
  auto& prev = MenuButton(r, panel, "PrevButton", "button-back", {0.0f, 0.5f}, {120.0f, -30.0f}, 170.0f);
  prev.OnClick([&levelUI] { levelUI.PressedPrevBtn(); });
  levelUI.prevBtn = &prev.gameObject();
  MenuButton(r, panel, "BackButton", "button-home", {0.0f, 1.0f}, {110.0f, -110.0f})
      .OnClick([&levelUI] { levelUI.PressedBackBtn(); });
  levelUI.pageTxt = &Label(r, panel, "PageLabel", "1 / 4", {0.5f, 0.0f}, {0.0f, 110.0f}, {400.0f, 90.0f}, 56.0f);
  panel.SetActive(false);
}

/// One row of the settings popup: icon, name and the sliding switch with its knob.
platform::Button& SettingRow(Runtime& r, GameObject& box, const std::string& name, const std::string& icon, float y,
                             platform::Image*& track, platform::RectTransform*& knob) {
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

void BuildSettingsPanels(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Panel(r, canvas, "SettingsPanel");
  auto& settings = panel.AddComponent<SettingUI>();
  ui.settingPanel = &panel;
  GameObject& box = PopupBox(r, panel, "Settings", {1000.0f, 760.0f});
  settings.popup = &box;
  settings.spriteMoveBtn = {Sprite{"switch-off"}, Sprite{"switch-on"}};
  SettingRow(r, box, "Music", "icon-music", 110.0f, settings.moveBtnMusicImg, settings.moveMusic)
      .OnClick([&settings] { settings.PressedMusicBtn(); });
  SettingRow(r, box, "Sound", "icon-sound", -50.0f, settings.moveBtnSoundImg, settings.moveSound)
      .OnClick([&settings] { settings.PressedSoundBtn(); });
  TextButton(r, box, "CreditsButton", "Credits", {0.0f, -230.0f}, "button-wide-soft")
      .OnClick([&settings] { settings.PressedCreditBtn(); });
  MenuButton(r, box, "CloseButton", "button-close", {1.0f, 1.0f}, {-40.0f, -40.0f}, 130.0f)
      .OnClick([&settings] { settings.PressedBackBtn(); });
  panel.SetActive(false);

  GameObject& creditPanel = Panel(r, canvas, "CreditsPanel");
  auto& credits = creditPanel.AddComponent<CreditUI>();
  ui.creditPanel = &creditPanel;
  GameObject& creditBox = PopupBox(r, creditPanel, "Credits", {1100.0f, 760.0f});
  credits.popup = &creditBox;
  const char* lines[] = {"Tandem", "Design, code, art and music by the Tandem team",
                         "Built with SDL2, Box2D, SQLite and DejaVu fonts", "Thank you for playing!"};
  for (int i = 0; i < 4; ++i)
    Label(r, creditBox, "Line" + std::to_string(i), lines[i], {0.5f, 0.5f}, {0.0f, 120.0f - 95.0f * static_cast<float>(i)},
          {980.0f, 90.0f}, i == 0 ? 64.0f : 44.0f);
  MenuButton(r, creditBox, "CloseButton", "button-close", {1.0f, 1.0f}, {-40.0f, -40.0f}, 130.0f)
      .OnClick([&credits] { credits.PressedBackBtn(); });
  creditPanel.SetActive(false);
}

void BuildRatePanels(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Panel(r, canvas, "RatePanel");
  auto& rate = panel.AddComponent<RateUI>();
  ui.ratePanel = &panel;
  GameObject& box = PopupBox(r, panel, "Enjoying Tandem?", {1100.0f, 720.0f});
  rate.popup = &box;
  Label(r, box, "Question", "Tap the stars to rate the game", {0.5f, 0.5f}, {0.0f, 120.0f}, {980.0f, 80.0f}, 46.0f);
  for (int n = 1; n <= RateUI::kMaxStars; ++n) {
    GameObject& star = Picture(r, box, "Star" + std::to_string(n), "star-off", {0.5f, 0.5f},
                               {-320.0f + 160.0f * static_cast<float>(n - 1), -10.0f}, {140.0f, 140.0f});
    // Lit by default: the rating starts at five stars.
    rate.stars.push_back(&Picture(r, star, "Lit", "star-on", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}));
    Pressable(star.AddComponent<platform::Button>()).OnClick([&rate, n] { rate.PressedStar(n); });
  }
  TextButton(r, box, "LaterButton", "Later", {-200.0f, -210.0f}, "button-wide-soft")
      .OnClick([&rate] { rate.PressedLater(); });
  TextButton(r, box, "RateButton", "Rate", {200.0f, -210.0f}).OnClick([&rate] { rate.PressedRate(); });
  panel.SetActive(false);

  GameObject& noticePanel = Panel(r, canvas, "NoticePanel");
  auto& notice = noticePanel.AddComponent<NoticeUI>();
  ui.noticePanel = &noticePanel;
  GameObject& noticeBox = PopupBox(r, noticePanel, "You did it!", {1100.0f, 700.0f});
  notice.popup = &noticeBox;
  Label(r, noticeBox, "Line0", "You have played every level.", {0.5f, 0.5f}, {0.0f, 80.0f}, {980.0f, 80.0f}, 50.0f);
  Label(r, noticeBox, "Line1", "New levels are on their way!", {0.5f, 0.5f}, {0.0f, -10.0f}, {980.0f, 80.0f}, 50.0f);
  TextButton(r, noticeBox, "CloseButton", "OK", {-200.0f, -200.0f}, "button-wide-soft")
      .OnClick([&notice] { notice.PressedBackBtn(); });
  TextButton(r, noticeBox, "StoreButton", "Rate us", {200.0f, -200.0f}).OnClick([&notice] { notice.PressedRateBtn(); });
  noticePanel.SetActive(false);
}

/// Every screen beyond play and its results, in drawing order: the level select, then
/// the popups, each drawn over what opens it.
void BuildMenuPanels(Runtime& r, GameObject& canvas, UIManager& ui) {
  BuildLevelPanel(r, canvas, ui);
  BuildSettingsPanels(r, canvas, ui);
  BuildRatePanels(r, canvas, ui);
}

void BuildResultPanels(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& win = Panel(r, canvas, "EndGamePanel");
  auto& endgame = win.AddComponent<EndgameUI>();
  ui.endGamePanel = &win;
  endgame.levelTxt = &ResultCard(r, win, "Well done!");
  for (int i = 0; i < 3; ++i)
    Picture(r, win, "Star" + std::to_string(i), "star-on", {0.5f, 0.5f}, {-150.0f + 150.0f * static_cast<float>(i), -120.0f},
            {130.0f, 130.0f});
  Pressable(ControlButton(r, win, "HomeButton", "button-home", {0.5f, 0.5f}, {-220.0f, -300.0f}))
      .OnClick([&endgame] { endgame.PressedHomeBtn(); });
  Pressable(ControlButton(r, win, "ReplayButton", "button-restart", {0.5f, 0.5f}, {0.0f, -300.0f}))
      .OnClick([&endgame] { endgame.PressedReplayBtn(); });
  Pressable(ControlButton(r, win, "NextButton", "button-play", {0.5f, 0.5f}, {220.0f, -300.0f}))
      .OnClick([&endgame] { endgame.PressedNextBtn(); });
  BuildResultExtras(r, win, endgame);
  win.SetActive(false);

  GameObject& lose = Panel(r, canvas, "LosePanel");
  auto& lost = lose.AddComponent<LoseGameUI>();
  ui.losePanel = &lose;
  lost.levelTxt = &ResultCard(r, lose, "Oh no!");
  Pressable(ControlButton(r, lose, "MenuButton", "button-home", {0.5f, 0.5f}, {-130.0f, -200.0f}))
      .OnClick([&lost] { lost.PressedMenu(); });
  Pressable(ControlButton(r, lose, "RestartButton", "button-restart", {0.5f, 0.5f}, {130.0f, -200.0f}))
      .OnClick([&lost] { lost.PressedRestart(); });
  lose.SetActive(false);

  GameObject& home = Panel(r, canvas, "HomePanel");
  auto& homeUI = home.AddComponent<HomeUI>();
  ui.homePanel = &home;
  homeUI.levelTxt = &Label(r, home, "LevelLabel", "", {0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 120.0f}, 72.0f);
  // The character display, which the skin shop hides while it is open.
  GameObject& characters = r.CreateGameObject("HomeCharacters", &home);
  Stretch(characters);
  homeUI.characterHomeUI = &characters;
  for (int skin = 0; skin < 3; ++skin) {
    const std::string s = std::to_string(skin);
    homeUI.graphicPlayer1s.push_back(
        &Picture(r, characters, "Home1Skin" + s, "character1-skin" + s + "-stand", {0.5f, 0.5f}, {-130.0f, 0.0f}, {240.0f, 240.0f}));
    homeUI.graphicPlayer2s.push_back(
        &Picture(r, characters, "Home2Skin" + s, "character2-skin" + s + "-stand", {0.5f, 0.5f}, {130.0f, 0.0f}, {240.0f, 240.0f}));
  }
  Pressable(ControlButton(r, home, "PlayButton", "button-play", {0.5f, 0.5f}, {0.0f, -260.0f}))
      .OnClick([&homeUI] { homeUI.PressedPlayBtn(); });
  // The home screen is the first screen a player sees: it starts shown.
  BuildHomeExtras(r, canvas, home, homeUI, ui);
  BuildMenuPanels(r, canvas, ui);

  BuildShop(r, canvas, ui);
  BuildSpecialOffer(r, canvas, ui);
  BuildRewardPopup(r, canvas, ui);

  // Drawn last, over every panel.
  GameObject& overlay = Panel(r, canvas, "TransitionPanel");
  auto& transition = overlay.AddComponent<TransitionUI>();
  ui.transitionPanel = &overlay;
  auto& cover = overlay.AddComponent<platform::Image>();
  cover.SetColor(kInk.WithAlpha(0.0f));
  transition.cover = &cover;
  overlay.SetActive(false);
}

/// The desktop pause over a running level: a dim cover that also catches every press
/// meant for the level below, the word "PAUSED", and resume, restart and home.
GameObject& BuildPausePanel(Runtime& r, GameObject& canvas, GameObject& ingamePanel) {
  GameObject& panel = Panel(r, canvas, "PausePanel");
  auto& pause = panel.AddComponent<PauseUI>();
  Dimmer(r, panel);
  Picture(r, panel, "Card", "panel", {0.5f, 0.5f}, {0.0f, 20.0f}, {1000.0f, 620.0f});
  Label(r, panel, "Title", "PAUSED", {0.5f, 0.5f}, {0.0f, 190.0f}, {800.0f, 150.0f}, 110.0f);
  pause.focusHint = &Label(r, panel, "FocusHint", "Click the window to play on", {0.5f, 0.5f}, {0.0f, -20.0f},
                           {900.0f, 90.0f}, 52.0f)
                         .gameObject();
  struct Item {
    const char* name;
    const char* sprite;
    const char* caption;
    float x;
    void (PauseUI::*handler)();
  };
  static constexpr Item kItems[] = {{"ResumeButton", "button-play", "Resume", 0.0f, &PauseUI::PressedResume},
                                    {"RestartButton", "button-restart", "Restart", -250.0f, &PauseUI::PressedRestart},
                                    {"HomeButton", "button-home", "Home", 250.0f, &PauseUI::PressedHome}};
  for (const Item& item : kItems) {
    auto& button = ControlButton(r, panel, item.name, item.sprite, {0.5f, 0.5f}, {item.x, -20.0f});
    button.gameObject().GetComponent<platform::RectTransform>()->SetSize({160.0f, 160.0f});
    const auto handler = item.handler;
    button.OnClick([&pause, handler] { (pause.*handler)(); });
    Label(r, button.gameObject(), "Caption", item.caption, {0.5f, 0.0f}, {0.0f, -45.0f}, {300.0f, 70.0f}, 48.0f);
    pause.menuItems.push_back(&button.gameObject());
  }
  for (std::size_t i = 0; i < ingamePanel.ChildCount(); ++i)
    if (auto* control = ingamePanel.Child(i).GetComponent<platform::Button>()) pause.controls.push_back(control);
  panel.SetActive(false);
  return panel;
}

/// The button at a path of child names below `root`, "Box/CloseButton".
platform::Button* ButtonAt(GameObject& root, const std::string& path) {
  GameObject* object = &root;
  std::size_t from = 0;
  while (object != nullptr && from <= path.size()) {
    const std::size_t to = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, to - from);
    GameObject* child = nullptr;
    for (std::size_t i = 0; i < object->ChildCount() && child == nullptr; ++i)
      if (object->Child(i).Name() == name) child = &object->Child(i);
    object = child;
    from = to + 1;
  }
  return object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
}

std::vector<platform::Button*> ButtonsAt(GameObject& root, std::initializer_list<std::string> paths) {
  std::vector<platform::Button*> buttons;
  for (const std::string& path : paths) buttons.push_back(ButtonAt(root, path));
  return buttons;
}

/// Keyboard and controller focus over the menus, in drawing order.
void BuildFocus(Runtime& r, GameObject& canvas, UIManager& ui, GameObject& pausePanel) {
  auto& focus = canvas.AddComponent<FocusNavigator>();
  focus.AddScreen(*ui.endGamePanel, ButtonsAt(*ui.endGamePanel, {"NextButton", "ReplayButton", "HomeButton", "BannerButton"}),
                  [] { EndgameUI::Instance()->PressedHomeBtn(); });
  focus.AddScreen(*ui.losePanel, ButtonsAt(*ui.losePanel, {"RestartButton", "MenuButton"}),
                  [] { LoseGameUI::Instance()->PressedMenu(); });
  // Esc on the home screen does nothing: there is nowhere further back to go.
  focus.AddScreen(*ui.homePanel, ButtonsAt(*ui.homePanel, {"PlayButton", "LevelsButton", "ShopButton", "SettingsButton"}));
  std::vector<platform::Button*> levels = ButtonsAt(*ui.levelPanel, {"NextButton", "PrevButton"});
  for (LevelChild* child : LevelUI::Instance()->levels) levels.push_back(child->button);
  levels.push_back(ButtonAt(*ui.levelPanel, "BackButton"));
  // The first open level, not an arrow, takes the focus when the screen opens.
  std::rotate(levels.begin(), levels.begin() + 2, levels.end() - 1);
  focus.AddScreen(*ui.levelPanel, levels, [] { LevelUI::Instance()->PressedBackBtn(); });
  focus.AddScreen(*ui.settingPanel,
                  ButtonsAt(*ui.settingPanel, {"Box/MusicButton", "Box/SoundButton", "Box/CreditsButton", "Box/CloseButton"}),
                  [] { SettingUI::Instance()->PressedBackBtn(); });
  focus.AddScreen(*ui.creditPanel, ButtonsAt(*ui.creditPanel, {"Box/CloseButton"}),
                  [] { CreditUI::Instance()->PressedBackBtn(); });
  focus.AddScreen(*ui.ratePanel,
                  ButtonsAt(*ui.ratePanel, {"Box/RateButton", "Box/LaterButton", "Box/Star1", "Box/Star2", "Box/Star3",
                                            "Box/Star4", "Box/Star5"}),
                  [] { RateUI::Instance()->PressedLater(); });
  focus.AddScreen(*ui.noticePanel, ButtonsAt(*ui.noticePanel, {"Box/CloseButton", "Box/StoreButton"}),
                  [] { NoticeUI::Instance()->PressedBackBtn(); });
  // The skin screens, drawn over the home screen and the result panel.
  focus.AddScreen(*ui.shopPanel,
                  ButtonsAt(*ui.shopPanel, {"UseButton", "TryButton", "RightButton", "LeftButton", "CloseButton"}),
                  [] { ShopUI::Instance()->PressedBackBtn(); });
  focus.AddScreen(*ui.specialOfferPanel, ButtonsAt(*ui.specialOfferPanel, {"Popup/WatchButton", "Popup/CloseButton"}),
                  [] { SpecialOfferUI::Instance()->PressedBackBtn(); });
  focus.AddScreen(*ui.rewardCharacterPanel, ButtonsAt(*ui.rewardCharacterPanel, {"WearButton", "NoThanksButton"}),
                  [] { RewardCharacterUI::Instance()->PressedBackBtn(); });
  // Esc itself toggles the pause (WindowRunner), so the menu needs no back action here.
  focus.AddScreen(pausePanel, ButtonsAt(pausePanel, {"ResumeButton", "RestartButton", "HomeButton"}));
  // While the overlay runs nothing beneath it takes a key.
  focus.AddScreen(*ui.transitionPanel, {});

  GameObject& ring = r.CreateGameObject("FocusRing", &canvas);
  auto& rect = ring.AddComponent<platform::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSize({2.0f * FocusNavigator::kRingMargin, 2.0f * FocusNavigator::kRingMargin});
  ring.AddComponent<platform::Image>().SetSprite(Sprite{"focus-ring"});
  ring.SetActive(false);
  focus.ring = &ring;
}

void BuildCanvas(Runtime& r) {
  GameObject& canvas = r.CreateGameObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution(kReferenceResolution);
  canvas.AddComponent<MoveMobile>();
  Stretch(canvas);
  auto& ui = canvas.AddComponent<UIManager>();
  canvas.AddComponent<UIEffect>();
  ui.skinPanels = &canvas.AddComponent<SkinPanelsLink>();
  r.CreateGameObject("RateManager").AddComponent<RateManager>();
  BuildIngamePanel(r, canvas, ui);
  BuildResultPanels(r, canvas, ui);
  GameObject& pausePanel = BuildPausePanel(r, canvas, *ui.ingamePanel);
  canvas.AddComponent<FocusPause>();
  BuildFocus(r, canvas, ui, pausePanel);
  GameObject& fps = r.CreateGameObject("FpsReadout", &canvas);
  fps.AddComponent<ShowFps>();
  fps.SetActive(false);
}

/// The sponsor break over the whole window, on a canvas above every other; it lives for the run.
void BuildVideoScreen(Runtime& r, platform::RewardedVideoProvider& videos) {
  GameObject& canvas = r.CreateGameObject("VideoCanvas");
  canvas.AddComponent<platform::Canvas>().SetSortingOrder(DrawOrder::kCanvas);
  canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution(kReferenceResolution);
  Stretch(canvas);
  auto& video = canvas.AddComponent<VideoUI>(videos);
  // Looked up at each break: the sound manager is made after this screen.
  video.pauseMusic = [] {
    return SoundAndAudioManager::instance != nullptr && SoundAndAudioManager::instance->PauseBGSourceIfPlaying();
  };
  video.resumeMusic = [] {
    if (SoundAndAudioManager::instance != nullptr) SoundAndAudioManager::instance->ResumeBGSource();
  };
  GameObject& panel = Panel(r, canvas, "VideoPanel");
  video.panel = &panel;
  panel.AddComponent<platform::Image>().SetColor(kInk);
  Label(r, panel, "Title", "Sponsor break", {0.5f, 1.0f}, {0.0f, -110.0f}, {1200.0f, 120.0f}, 80.0f)
      .SetColor({0.96f, 0.93f, 0.88f, 1.0f});
  Picture(r, panel, "SponsorCard", "sponsor-card", {0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 500.0f});
  Label(r, panel, "Note", "Watch to the end for your reward. Closing early earns nothing.", {0.5f, 0.5f},
        {0.0f, -250.0f}, {1400.0f, 70.0f}, 40.0f)
      .SetColor({0.96f, 0.93f, 0.88f, 0.8f});
  video.countdownTxt = &Label(r, panel, "Countdown", "", {0.5f, 0.0f}, {0.0f, 230.0f}, {1000.0f, 90.0f}, 56.0f);
  video.countdownTxt->SetColor({0.96f, 0.93f, 0.88f, 1.0f});
  GameObject& bar = r.CreateGameObject("Progress", &panel);
  Rect(bar, {0.5f, 0.0f}, {0.0f, 130.0f}, {1000.0f, 60.0f});
  video.progressObj = &bar;
  Picture(r, bar, "BarBack", "loading-bar-back", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 60.0f})
      .GetComponent<platform::Image>()
      ->SetPreserveAspect(false);
  video.progressImg = Picture(r, bar, "BarFill", "loading-bar-fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 60.0f})
                          .GetComponent<platform::Image>();
  video.progressImg->SetPreserveAspect(false);
  auto& close = ControlButton(r, panel, "CloseButton", "button-close", {1.0f, 1.0f}, {-100.0f, -100.0f});
  close.gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  close.OnClick([&video] { video.PressedCloseBtn(); });
  panel.SetActive(false);

  GameObject& note = r.CreateGameObject("NotReadyNote", &canvas);
  Rect(note, {0.5f, 0.5f}, {0.0f, 300.0f}, {1300.0f, 130.0f});
  note.AddComponent<platform::Image>().SetColor(kInk.WithAlpha(0.85f));
  Label(r, note, "Text", "No sponsor break is ready yet. Try again soon.", {0.5f, 0.5f}, {0.0f, 0.0f},
        {1300.0f, 130.0f}, 52.0f)
      .SetColor({0.96f, 0.93f, 0.88f, 1.0f});
  video.notReadyObj = &note;
  note.SetActive(false);
}

}  // namespace

void GameScenes::Register(Runtime& runtime, const GameContent& content, const GameServices& services) {
  runtime.Scenes().AddScene("Loading", [&content, services](Runtime& r) { BuildLoadingScene(r, content, services); });
  runtime.Scenes().AddScene("Game", [&content](Runtime& r) { BuildGameScene(r, content); });
}

void GameScenes::BuildLoadingScene(Runtime& r, const GameContent& content, const GameServices& services) {
  GameObject& camera = r.CreateGameObject("LoadingCamera");
  camera.SetTag(platform::Camera::kMainCameraTag);
  camera.AddComponent<platform::Camera>().SetOrthographicSize(ScreenExtent::kHalfHeight);

  // The objects that live for the whole run are made here, so that the progress store's
  // first frame comes before anything of the game scene.
  GameObject& progressObject = r.CreateGameObject("GameController");
  auto& progress = progressObject.AddComponent<GameController>();
  progressObject.AddComponent<SavingNotice>();
  progress.maxLevel = static_cast<int>(content.levels.size());
  progress.gameObject().AddComponent<LanguageManager>();
  r.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>(services.analytics, services.remoteConfig);
  auto& ads = r.CreateGameObject("AdsManager").AddComponent<AdsManager>(services.videos);
  ads.appIdAndroid = "tandem-desktop";
  ads.urlRewardAdsAndroid = "tandem-sponsor-break";
  BuildVideoScreen(r, services.videos);
  ads.onNotReady = [] {
    if (VideoUI::instance != nullptr) VideoUI::instance->ShowNotReady();
  };

  GameObject& soundObject = r.CreateGameObject("SoundAndAudioManager");
  auto& sound = soundObject.AddComponent<SoundAndAudioManager>();
  sound.bgSource = &r.CreateGameObject("MusicSource", &soundObject).AddComponent<platform::AudioSource>();
  sound.shortSource = &r.CreateGameObject("EffectSource", &soundObject).AddComponent<platform::AudioSource>();
  sound.mediumSource = &r.CreateGameObject("LongEffectSource", &soundObject).AddComponent<platform::AudioSource>();
  // Every clip is mastered to one loudness, so the music plays at full volume as the
  // effects do.
  sound.bgSource->SetLoop(true);
  sound.bgAudio = content.music;
  // The music source's own clip: with music off at the start no track is drawn into it,
  // and switching music on later must still be heard.
  if (!content.music.empty()) sound.bgSource->SetClip(content.music.front());
  for (std::size_t i = 0; i < clip_names::kEffectClips.size(); ++i) {
    sound.*clip_names::kEffectClips[i].field = content.effects.at(i);
  }

  GameObject& canvas = r.CreateGameObject("LoadingCanvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution(kReferenceResolution);
  canvas.AddComponent<MoveMobile>();
  Stretch(canvas);
  Picture(r, canvas, "Logo", "logo-mark", {0.5f, 0.5f}, {0.0f, 140.0f}, {360.0f, 360.0f});
  Picture(r, canvas, "BarBack", "loading-bar-back", {0.5f, 0.5f}, {0.0f, -160.0f}, {800.0f, 80.0f});
  GameObject& fill = Picture(r, canvas, "BarFill", "loading-bar-fill", {0.5f, 0.5f}, {0.0f, -160.0f}, {800.0f, 80.0f});
  auto& loading = canvas.AddComponent<LoadingManager>();
  loading.loadingImg = fill.GetComponent<platform::Image>();
  loading.loadingImg->SetPreserveAspect(false);
  loading.loadingTxt = &Label(r, canvas, "LoadingLabel", "Loading...", {0.5f, 0.5f}, {0.0f, -260.0f}, {600.0f, 80.0f}, 48.0f);
  loading.loadingTxt->SetColor({0.96f, 0.93f, 0.88f, 1.0f});  // light on the dark loading screen
}

void GameScenes::BuildGameScene(Runtime& r, const GameContent& content) {
  r.Physics().SetLayersCollide(PhysicsLayers::kPlayer, PhysicsLayers::kPlayer, false);
  r.Physics().SetLayersCollide(PhysicsLayers::kPickup, PhysicsLayers::kGround, false);

  GameObject& cameraObject = r.CreateGameObject("Main Camera");
  cameraObject.SetTag(platform::Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<platform::Camera>();
  camera.SetOrthographicSize(ScreenExtent::kHalfHeight);
  camera.SetBackgroundColor({0.55f, 0.78f, 0.92f, 1.0f});
  cameraObject.AddComponent<CameraController>().hudStrip = kHudStrip;

  // Backgrounds grow evenly to cover the view of any screen shape (CoverView).
  GameObject& homeBG = r.CreateGameObject("HomeBackground");
  auto& homeRenderer = homeBG.AddComponent<platform::Renderer>();
  homeRenderer.material().texture = Sprite{"background-home"};
  homeRenderer.SetSize({64.0f, 36.0f});
  homeRenderer.SetSortingOrder(DrawOrder::kBackground);
  homeBG.AddComponent<CoverView>();

  GameObject& levelBG = r.CreateGameObject("LevelBackground");
  auto& levelRenderer = levelBG.AddComponent<platform::Renderer>();
  levelRenderer.material().texture = Sprite{"background-0"};
  levelRenderer.SetSize({96.0f, 54.0f});
  levelRenderer.SetSortingOrder(DrawOrder::kBackground);
  levelBG.AddComponent<ScrollTexture>().scrollX = 0.0f;
  levelBG.AddComponent<CoverView>();
  levelBG.SetActive(false);

  GameObject& managerObject = r.CreateGameObject("Manager");
  auto& manager = managerObject.AddComponent<Manager>();
  manager.layerGround = platform::LayerMask::Of({PhysicsLayers::kGround});
  manager.templateLevels = content.levels;
  manager.materialBGs = content.backgrounds;
  manager.homeBG = &homeBG;
  manager.ingameBG = &levelRenderer;
  manager.player1 = &BuildCharacter(r, 1);
  manager.player2 = &BuildCharacter(r, 2);
  managerObject.AddComponent<PairSpread>().Pair(*manager.player1, *manager.player2);
  manager.door = &BuildDoor(r);
  // The characters tell the level of their deaths; the level and its door tell the panels.
  manager.player1->PlaysIn(&manager);
  manager.player2->PlaysIn(&manager);
  auto& panels = managerObject.AddComponent<LevelPanels>();
  manager.ReportsTo(&panels);
  manager.door->ReportsTo(&panels);

  BuildCanvas(r);
}

}  // namespace tandem
