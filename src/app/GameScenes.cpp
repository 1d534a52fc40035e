#include "app/GameScenes.h"

#include <string>

#include "app/GameContent.h"
#include "audio/SoundAndAudioManager.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "level/PhysicsLayers.h"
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
#include "presentation/MoveMobile.h"
#include "presentation/ScrollTexture.h"
#include "presentation/ShowFps.h"
#include "progress/GameController.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LoadingManager.h"
#include "screens/LoseGameUI.h"
#include "screens/TransitionUI.h"
#include "screens/UIManager.h"
#include "services/FirebaseManager.h"

namespace tandem {
namespace {

using platform::GameObject;
using platform::Runtime;
using platform::Seconds;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

/// Half the visible height of the 16:9 view, world units; 13.
constexpr float kCameraHalfHeight = 13.0f;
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
  label.SetColor({0.16f, 0.12f, 0.2f, 1.0f});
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

GameObject& Panel(Runtime& r, GameObject& parent, const std::string& name) {
  GameObject& o = r.CreateGameObject(name, &parent);
  Stretch(o);
  return o;
}

/// Picks the character picture from its animation parameters.
platform::AnimationController::PoseSelector CharacterPoses(const std::string& stem) {
  return [stem](const platform::AnimationController& a, Seconds timeInState) {
    if (a.GetBool("IsPushingHard")) return Sprite{stem + "-push"};
    const float blend = a.GetFloat("BlendState");
    if (blend >= 2.5f) return Sprite{stem + "-fall"};
    if (blend >= 1.5f) return Sprite{stem + "-rise"};
    if (blend >= 0.5f) {
      const auto frame = static_cast<long long>(timeInState.Value() / kRunFrameSeconds);
      return Sprite{stem + (frame % 2 == 0 ? "-run1" : "-run2")};
    }
    return Sprite{stem + "-stand"};
  };
}

platform::Prefab DeathEffect() {
  return platform::Prefab("death-effect", [](Runtime& r) -> GameObject& {
    GameObject& o = r.CreateGameObject("DeathEffect");
    auto& puff = o.AddComponent<platform::ParticleEffect>();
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
  controller.rb = &body;
  controller.playerInteract = &interact;
  body.SetGravityScale(controller.gravityScale);

  // The five own children: ground check, one graphic per skin, hearts.
  GameObject& groundCheck = r.CreateGameObject("GroundCheck", &o);
  groundCheck.transform().SetLocalPosition({0.0f, -kGroundCheckDepth, 0.0f});
  controller.GroundCheck = &groundCheck;
  for (int skin = 0; skin < 3; ++skin) {
    GameObject& graphic = r.CreateGameObject("Skin" + std::to_string(skin), &o);
    auto& sprite = graphic.AddComponent<platform::SpriteRenderer>();
    const std::string stem = "character" + std::to_string(number) + "-skin" + std::to_string(skin);
    sprite.SetSprite(Sprite{stem + "-stand"});
    sprite.SetSize(kCharacterArtSize);
    sprite.SetSortingOrder(3);
    auto& animation = graphic.AddComponent<platform::AnimationController>();
    animation.SetPoseSelector(CharacterPoses(stem));
    animation.SetTarget(&sprite);
    graphic.SetActive(skin == 0);
    controller.skinSprites.push_back(&sprite);
    controller.skinAnimations.push_back(&animation);
    controller.graphics.push_back(&graphic);
  }
  GameObject& hearts = r.CreateGameObject("Hearts", &o);
  auto& heartEffect = hearts.AddComponent<platform::ParticleEffect>();
  heartEffect.sprite = Sprite{"heart"};
  heartEffect.count = 8;
  heartEffect.lifetime = Seconds{1.2};
  heartEffect.speed = 3.0f;
  heartEffect.directionDegrees = 90.0f;
  heartEffect.spreadDegrees = 120.0f;
  heartEffect.gravity = -2.0f;
  heartEffect.size = 0.5f;
  interact.heartEffect = &heartEffect;
  controller.dieEffect = DeathEffect();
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
  sprite.SetSortingOrder(1);
  auto& animation = art.AddComponent<platform::AnimationController>();
  animation.SetPoseSelector([](const platform::AnimationController& a, Seconds) {
    return Sprite{a.GetInteger("State") == 1 ? "door-open" : "door-closed"};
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
  auto& left = ControlButton(r, panel, "LeftButton", "button-left", bottomLeft, {170.0f, 170.0f});
  left.OnPointerDown([&ingame] { ingame.PressedMoveLeftBtn(); });
  left.OnPointerUp([&ingame] { ingame.PressedCancelMove(); });
  auto& right = ControlButton(r, panel, "RightButton", "button-right", bottomLeft, {430.0f, 170.0f});
  right.OnPointerDown([&ingame] { ingame.PressedMoveRightBtn(); });
  right.OnPointerUp([&ingame] { ingame.PressedCancelMove(); });
  auto& push = ControlButton(r, panel, "PushButton", "button-push", bottomRight, {-430.0f, 170.0f});
  push.OnPointerDown([&ingame] { ingame.PressedOpenDoorBtn(); });
  push.OnPointerUp([&ingame] { ingame.PressedCancelOpenDoor(); });
  auto& jump = ControlButton(r, panel, "JumpButton", "button-jump", bottomRight, {-170.0f, 170.0f});
  jump.OnPointerDown([&ingame] { ingame.PressedJump(); });
  jump.OnPointerUp([&ingame] { ingame.PressedCancelJump(); });

  const Vector2 topLeft{0.0f, 1.0f};
  auto& home = ControlButton(r, panel, "HomeButton", "button-home", topLeft, {100.0f, -100.0f});
  home.gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  home.OnClick([&ingame] { ingame.PressedHomeButton(); });
  auto& restart = ControlButton(r, panel, "RestartButton", "button-restart", topLeft, {270.0f, -100.0f});
  restart.gameObject().GetComponent<platform::RectTransform>()->SetSize({150.0f, 150.0f});
  restart.OnClick([&ingame] { ingame.PressedRestartButton(); });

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

void BuildResultPanels(Runtime& r, GameObject& canvas, UIManager& ui) {
  GameObject& win = Panel(r, canvas, "EndGamePanel");
  auto& endgame = win.AddComponent<EndgameUI>();
  ui.endGamePanel = &win;
  endgame.levelTxt = &ResultCard(r, win, "Well done!");
  for (int i = 0; i < 3; ++i)
    Picture(r, win, "Star" + std::to_string(i), "star-on", {0.5f, 0.5f}, {-150.0f + 150.0f * static_cast<float>(i), -120.0f},
            {130.0f, 130.0f});
  ControlButton(r, win, "HomeButton", "button-home", {0.5f, 0.5f}, {-220.0f, -300.0f})
      .OnClick([&endgame] { endgame.PressedHomeBtn(); });
  ControlButton(r, win, "ReplayButton", "button-restart", {0.5f, 0.5f}, {0.0f, -300.0f})
      .OnClick([&endgame] { endgame.PressedReplayBtn(); });
  ControlButton(r, win, "NextButton", "button-play", {0.5f, 0.5f}, {220.0f, -300.0f})
      .OnClick([&endgame] { endgame.PressedNextBtn(); });
  win.SetActive(false);

  GameObject& lose = Panel(r, canvas, "LosePanel");
  auto& lost = lose.AddComponent<LoseGameUI>();
  ui.losePanel = &lose;
  lost.levelTxt = &ResultCard(r, lose, "Oh no!");
  ControlButton(r, lose, "MenuButton", "button-home", {0.5f, 0.5f}, {-130.0f, -200.0f})
      .OnClick([&lost] { lost.PressedMenu(); });
  ControlButton(r, lose, "RestartButton", "button-restart", {0.5f, 0.5f}, {130.0f, -200.0f})
      .OnClick([&lost] { lost.PressedRestart(); });
  lose.SetActive(false);

  GameObject& home = Panel(r, canvas, "HomePanel");
  auto& homeUI = home.AddComponent<HomeUI>();
  ui.homePanel = &home;
  homeUI.levelTxt = &Label(r, home, "LevelLabel", "", {0.5f, 1.0f}, {0.0f, -120.0f}, {800.0f, 120.0f}, 72.0f);
  for (int skin = 0; skin < 3; ++skin) {
    const std::string s = std::to_string(skin);
    homeUI.graphicPlayer1s.push_back(
        &Picture(r, home, "Home1Skin" + s, "character1-skin" + s + "-stand", {0.5f, 0.5f}, {-130.0f, 0.0f}, {240.0f, 240.0f}));
    homeUI.graphicPlayer2s.push_back(
        &Picture(r, home, "Home2Skin" + s, "character2-skin" + s + "-stand", {0.5f, 0.5f}, {130.0f, 0.0f}, {240.0f, 240.0f}));
  }
  ControlButton(r, home, "PlayButton", "button-play", {0.5f, 0.5f}, {0.0f, -260.0f})
      .OnClick([&homeUI] { homeUI.PressedPlayBtn(); });
  // The home screen is the first screen a player sees.

  // Drawn last, over every panel.
  GameObject& overlay = Panel(r, canvas, "TransitionPanel");
  auto& transition = overlay.AddComponent<TransitionUI>();
  ui.transitionPanel = &overlay;
  auto& cover = overlay.AddComponent<platform::Image>();
  cover.SetColor({0.16f, 0.12f, 0.2f, 0.0f});
  transition.cover = &cover;
  overlay.SetActive(false);
}

void BuildCanvas(Runtime& r) {
  GameObject& canvas = r.CreateGameObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution(kReferenceResolution);
  canvas.AddComponent<MoveMobile>();
  Stretch(canvas);
  auto& ui = canvas.AddComponent<UIManager>();
  BuildIngamePanel(r, canvas, ui);
  BuildResultPanels(r, canvas, ui);
  GameObject& fps = r.CreateGameObject("FpsReadout", &canvas);
  fps.AddComponent<ShowFps>();
  fps.SetActive(false);
}

}  // namespace

void GameScenes::Register(Runtime& runtime, const GameContent& content, platform::AnalyticsClient& analytics) {
  runtime.Scenes().AddScene("Loading", [&content, &analytics](Runtime& r) { BuildLoadingScene(r, content, analytics); });
  runtime.Scenes().AddScene("Game", [&content](Runtime& r) { BuildGameScene(r, content); });
}

void GameScenes::BuildLoadingScene(Runtime& r, const GameContent& content, platform::AnalyticsClient& analytics) {
  GameObject& camera = r.CreateGameObject("LoadingCamera");
  camera.SetTag(platform::Camera::kMainCameraTag);
  camera.AddComponent<platform::Camera>().SetOrthographicSize(kCameraHalfHeight);

  // The objects that live for the whole run are made here, so that the progress store's
  // first frame comes before anything of the game scene.
  auto& progress = r.CreateGameObject("GameController").AddComponent<GameController>();
  progress.maxLevel = static_cast<int>(content.levels.size());
  r.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>(analytics);

  GameObject& soundObject = r.CreateGameObject("SoundAndAudioManager");
  auto& sound = soundObject.AddComponent<SoundAndAudioManager>();
  sound.bgSource = &r.CreateGameObject("MusicSource", &soundObject).AddComponent<platform::AudioSource>();
  sound.shortSource = &r.CreateGameObject("EffectSource", &soundObject).AddComponent<platform::AudioSource>();
  sound.mediumSource = &r.CreateGameObject("LongEffectSource", &soundObject).AddComponent<platform::AudioSource>();
  sound.bgSource->SetLoop(true);
  sound.bgSource->SetVolume(0.6f);
  sound.bgAudio = content.music;
  sound.winGame = content.winGame;
  sound.jump = content.jump;
  sound.land = content.land;
  sound.openDoor = content.openDoor;
  sound.pushDoor = content.pushDoor;
  sound.btnClick = content.btnClick;
  sound.die = content.die;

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
  camera.SetOrthographicSize(kCameraHalfHeight);
  camera.SetBackgroundColor({0.55f, 0.78f, 0.92f, 1.0f});
  cameraObject.AddComponent<CameraController>();

  // Backgrounds cover far more than any screen shape shows.
  GameObject& homeBG = r.CreateGameObject("HomeBackground");
  auto& homeRenderer = homeBG.AddComponent<platform::Renderer>();
  homeRenderer.material().texture = Sprite{"background-home"};
  homeRenderer.SetSize({64.0f, 36.0f});
  homeRenderer.SetSortingOrder(-100);

  GameObject& levelBG = r.CreateGameObject("LevelBackground");
  auto& levelRenderer = levelBG.AddComponent<platform::Renderer>();
  levelRenderer.material().texture = Sprite{"background-0"};
  levelRenderer.SetSize({96.0f, 54.0f});
  levelRenderer.SetSortingOrder(-100);
  levelBG.AddComponent<ScrollTexture>().scrollX = 0.0f;
  levelBG.SetActive(false);

  GameObject& managerObject = r.CreateGameObject("Manager");
  auto& manager = managerObject.AddComponent<Manager>();
  manager.layerGround = platform::LayerMask::Of({PhysicsLayers::kGround});
  manager.templateLevels = content.levels;
  manager.levelNumbers = content.levelNumbers;
  manager.materialBGs = content.backgrounds;
  manager.homeBG = &homeBG;
  manager.ingameBG = &levelRenderer;
  manager.player1 = &BuildCharacter(r, 1);
  manager.player2 = &BuildCharacter(r, 2);
  manager.door = &BuildDoor(r);

  BuildCanvas(r);
}

}  // namespace tandem
