#include "app/GameScenes.h"

#include <string>

#include "app/GameContent.h"
#include "app/GameServices.h"
#include "app/LevelPanels.h"
#include "app/OptionsApplier.h"
#include "app/PlayerControls.h"
#include "app/panels/GameScreens.h"
#include "app/panels/LoadingScreens.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ScreenList.h"
#include "app/panels/ScreenBuild.h"
#include "audio/ClipNames.h"
#include "audio/SoundAndAudioManager.h"
#include "characters/CharacterAnimation.h"
#include "characters/PairSpread.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "platform/scene/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/Image.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Renderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteRenderer.h"
#include "presentation/AutoDestroy.h"
#include "presentation/CameraController.h"
#include "presentation/CoverView.h"
#include "presentation/MoveMobile.h"
#include "presentation/ScrollTexture.h"
#include "presentation/ShowFps.h"
#include "progress/GameController.h"
#include "progress/LanguageManager.h"
#include "progress/SavingNotice.h"
#include "screens/FocusNavigator.h"
#include "screens/FocusPause.h"
#include "screens/PanelFit.h"
#include "screens/UIEffect.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/RateManager.h"
#include "services/VideoUI.h"
#include "skins/SkinPanelsLink.h"
#include "world/DrawOrder.h"
#include "world/PhysicsLayers.h"
#include "world/ScreenExtent.h"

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
/// Size of a character's mark, and the height of its middle above the character's middle,
/// world units: just over the head.
constexpr Vector2 kMarkSize{1.1f, 1.1f};
constexpr float kMarkHeight = 1.6f;
/// World units kept free above the level for the corner buttons and the title; 3.
constexpr float kHudStrip = 3.0f;

/// Picks the character picture from its animation parameters. The names are made once
/// here: the selector runs every frame for every character.
platform::AnimationController::PoseSelector CharacterPoses(const std::string& stem) {
  struct Poses {
    Sprite push, fall, rise, run1, run2, stand;
  };
  // The closure owns the six sprites and hands out references to them, so a returned reference is
  // good for as long as the selector lives. Making the Sprite inside the body instead would return
  // a reference to something already destroyed.
  Poses poses{Sprite{stem + "-push"}, Sprite{stem + "-fall"}, Sprite{stem + "-rise"},
              Sprite{stem + "-run1"}, Sprite{stem + "-run2"}, Sprite{stem + "-stand"}};
  return [poses = std::move(poses)](const platform::AnimationController& a, Seconds timeInState) -> const Sprite& {
    // Pushing is tested first and wins over the motion, so a character that pushes while running
    // or falling shows the push picture.
    if (CharacterAnimation::PushingHard(a)) return poses.push;
    switch (CharacterAnimation::Shown(a)) {
      case CharacterMotion::Falling:
        return poses.fall;
      case CharacterMotion::Rising:
        return poses.rise;
      case CharacterMotion::Running: {
        // Counts the whole picture periods since the state began and alternates on even and odd:
        // 0.05 s gives 0 and run1, 0.13 s gives 1 and run2, 0.30 s gives 2 and run1 again. Because
        // the time is that of the current state, each run starts with run1.
        const auto frame = static_cast<long long>(timeInState.Value() / kRunFrameSeconds);
        return frame % 2 == 0 ? poses.run1 : poses.run2;
      }
      // Leaves the switch for the return below, which also serves a value outside the four cases.
      case CharacterMotion::Standing:
        break;
    }
    return poses.stand;
  };
}

// A recipe rather than an object: the lambda makes a fresh effect that starts playing at once. A
// particle lives 0.8 s and the object removes itself after 1.5 s, so kDeathEffectLifetime has to
// stay above the particle lifetime, or the puffs vanish in mid-flight.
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

  // The own children: ground check, one graphic per skin, the mark, hearts.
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
  // A shape of its own over the head (an option, off until chosen): the two are told
  // apart without their colours. A drawing apart from the skins, which it never covers.
  GameObject& mark = r.CreateGameObject(OptionsApplier::kMarkName, &o);
  mark.transform().SetLocalPosition({0.0f, kMarkHeight, 0.0f});
  auto& markSprite = mark.AddComponent<platform::SpriteRenderer>();
  markSprite.SetSprite(Sprite{number == 1 ? "mark-drop" : "mark-star"});
  markSprite.SetSize(kMarkSize);
  markSprite.SetSortingOrder(DrawOrder::kCharacterMark);
  mark.SetActive(false);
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

// The door object carries the zone and the controller, while the picture is a child with its own
// renderer and animation. The zone is a trigger, so characters walk into it instead of bumping
// against it. Like the characters, the door is left inactive.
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
  // The sprites are function-local statics because the selector returns a reference, which has to
  // outlive the call. State 1 shows the open door and any other value the closed one.
  animation.SetPoseSelector([](const platform::AnimationController& a, Seconds) -> const Sprite& {
    static const Sprite open{"door-open"}, closed{"door-closed"};
    return a.GetInteger("State") == 1 ? open : closed;
  });
  animation.SetTarget(&sprite);
  o.SetActive(false);
  return door;
}

void BuildCanvas(Runtime& r) {
  GameObject& canvas = r.CreateGameObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution(panel_parts::kReferenceResolution);
  canvas.AddComponent<MoveMobile>();
  panel_parts::Stretch(canvas);
  auto& ui = canvas.AddComponent<UIManager>();
  canvas.AddComponent<UIEffect>();
  ui.skinPanels = &canvas.AddComponent<SkinPanelsLink>();
  // The player's keys, which the in-level hints and the controls card name.
  canvas.AddComponent<PlayerControls>();
  r.CreateGameObject("RateManager").AddComponent<RateManager>();
  ScreenBuild build{r, canvas, &ui};
  BuildGameScreens(build);
  canvas.AddComponent<FocusPause>();

  // Keyboard and controller focus over the menus, in drawing order.
  auto& focus = canvas.AddComponent<FocusNavigator>();
  ListScreensForFocus(r, focus);
  GameObject& ring = r.CreateGameObject("FocusRing", &canvas);
  auto& rect = ring.AddComponent<platform::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSize({2.0f * FocusNavigator::kRingMargin, 2.0f * FocusNavigator::kRingMargin});
  ring.AddComponent<platform::Image>().SetSprite(Sprite{"focus-ring"});
  ring.SetActive(false);
  focus.ring = &ring;
  RequireWholeScreens(r);
  // Popups and result cards keep their share of the screen's shorter side at any shape.
  auto& fit = canvas.AddComponent<PanelFit>();
  fit.panels = CentredPanels(r);
  // The settings and the pages that open over them, each bigger than the one beneath.
  ScreenList<SettingsScreen, CreditsScreen, OptionsScreen, ControlsScreen>::ForEach([&r, &fit]<class S>() {
    fit.together.push_back(r.FindComponent<ScreenOf<S>>()->screen.panel);
  });

  GameObject& fps = r.CreateGameObject("FpsReadout", &canvas);
  fps.AddComponent<ShowFps>();
  fps.SetActive(false);
}

}  // namespace

// Nothing is built here; the two lambdas run when their scene is loaded. `content` is captured by
// reference, so the object passed in has to outlive every load of these scenes. `services` is
// copied into the lambda, so the caller's own GameServices may go, but the providers it refers to
// must stay.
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
  progressObject.AddComponent<OptionsApplier>();
  progress.maxLevel = static_cast<int>(content.levels.size());
  progress.gameObject().AddComponent<LanguageManager>();
  r.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>(services.analytics, services.remoteConfig);
  auto& ads = r.CreateGameObject("AdsManager").AddComponent<AdsManager>(services.videos);
  ads.appIdAndroid = "tandem-desktop";
  ads.urlRewardAdsAndroid = "tandem-sponsor-break";
  AttachScreen(VideoScreen::Build(r, services.videos));
  ads.onNotReady = [] {
    if (VideoUI* video = VideoUI::instance.Maybe()) video->ShowNotReady();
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

  AttachScreen(LoadingScreen::Build(r));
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
