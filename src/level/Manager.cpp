#include "level/Manager.h"

#include <cmath>
#include <string>

#include "audio/SoundAndAudioManager.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/LevelController.h"
#include "levelfile/LevelDescription.h"
#include "obstacles/Obstacle.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/PhysicsWorld.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "presentation/CameraController.h"
#include "presentation/ScrollTexture.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/IngameUI.h"
#include "screens/LoseGameUI.h"
#include "services/FirebaseManager.h"

namespace tandem {
namespace {

/// Where the tutorial overlay goes on the first levels, by template index.
struct TutorialPlacement {
  int templateIndex;
  platform::Vector2 anchoredPosition;
  int shownChild;
};

constexpr TutorialPlacement kTutorialPlacements[] = {
    {0, {98.0f, -29.0f}, 1},
    {1, {-72.0f, 0.0f}, 0},
    {2, {-72.0f, 0.0f}, 3},
    {5, {-68.0f, 43.0f}, 2},
};

/// Template index of the first level with a held character; its hint shows once.
constexpr int kHeldHintTemplateIndex = 6;

}  // namespace

Manager::~Manager() {
  if (instance == this) instance = nullptr;
}

void Manager::OnCreate() {
  if (instance == nullptr) instance = this;
}

void Manager::OnFirstFrame() {
  if (SoundAndAudioManager::instance != nullptr) SoundAndAudioManager::instance->Init();
  platform::Camera* camera = platform::Camera::Main(runtime());
  if (camera == nullptr) return;
  const auto& screen = runtime().Display();
  // The edges that portals wrap between are the level's, which is the screen's on a 16:9
  // screen: a wider window, or one resized later, shows more background beside the level
  // and must not move the portals out over the void.
  width = camera->transform().Position().x + CameraController::LevelHalfWidth();
  height = camera->ScreenToWorldPoint({0.0f, static_cast<float>(screen.Height()), 0.0f}).y;
}

void Manager::OnStart(int level) {
  // A designer's folder may leave numbers out (only level-01 and level-05): play on at the
  // next level there is.
  const int asked = level;
  while (HasTemplate(level) && HasTemplate(level + 1) && !templateLevels[static_cast<std::size_t>(level)].Valid())
    ++level;
  if (level != asked && GameController::instance != nullptr) GameController::instance->SetLevelPlay(level + 1);
  if (!HasTemplate(level)) {
    // Callers check the level range; a build past it would leave the screens without a level.
    runtime().Logger().Error("there is no level template " + std::to_string(level));
    return;
  }
  // A level load is a calm moment to make what was written durable in the main file.
  runtime().Prefs().Checkpoint();
  if (FirebaseManager::instance != nullptr) FirebaseManager::instance->LogEvent("Play");
  endGame = false;
  if (homeBG != nullptr) homeBG->SetActive(false);
  if (ingameBG != nullptr) ingameBG->gameObject().SetActive(true);
  PlaceTutorial(level);

  IngameUI* ingame = IngameUI::Instance();
  if (ingame != nullptr && ingame->levelTxt != nullptr)
    ingame->levelTxt->SetText("LEVEL " + std::to_string(GameController::instance->LevelPlay()));

  platform::GameObject& instanceObject =
      runtime().Pool().Spawn(templateLevels.at(static_cast<std::size_t>(level)));
  instanceObject.transform().SetPosition({0.0f, 0.0f, 0.0f});
  levelInstance_ = &instanceObject;
  levelController = instanceObject.GetComponent<LevelController>();
  builtLevel_ = level + 1;
  ++buildCount_;
  leaving_ = false;

  player1->transform().SetPosition(levelController->posSpawnCharacter1);
  player2->transform().SetPosition(levelController->posSpawnCharacter2);
  door->transform().SetPosition(levelController->posSpawnDoor);
  player1->gameObject().SetActive(true);
  player2->gameObject().SetActive(true);
  door->gameObject().SetActive(true);
  door->OnStart();
  player1->OnStart(false);
  player2->OnStart(false);
  for (Obstacle* obstacle : levelController->obstacles) obstacle->OnStart();

  DressBackground(level);
}

void Manager::PlaceTutorial(int level) {
  IngameUI* ingame = IngameUI::Instance();
  if (ingame == nullptr || ingame->tutorial == nullptr) return;
  platform::GameObject& overlay = ingame->tutorial->gameObject();
  for (const auto& placement : kTutorialPlacements) {
    if (placement.templateIndex != level) continue;
    overlay.SetActive(true);
    ingame->tutorial->SetAnchoredPosition(placement.anchoredPosition);
    for (std::size_t child = 0; child < 4 && child < overlay.ChildCount(); ++child)
      overlay.Child(child).SetActive(static_cast<int>(child) == placement.shownChild);
    return;
  }
  if (level == kHeldHintTemplateIndex) {
    auto& prefs = runtime().Prefs();
    if (prefs.GetInt(GameplayVariables::passTutHeld, 0) == 0) {
      if (!prefs.SetInt(GameplayVariables::passTutHeld, 1))
        runtime().Logger().Error("could not store preference PassTutHeld");
      ingame->ShowTutHeld();
    }
  }
  overlay.SetActive(false);
}

void Manager::DressBackground(int level) {
  if (ingameBG == nullptr || materialBGs.empty()) return;
  int group = level / kLevelsPerBackground;
  if (group >= static_cast<int>(materialBGs.size()))
    group = runtime().Rng().Range(0, static_cast<int>(materialBGs.size()));
  ingameBG->SetMaterials(materialBGs[static_cast<std::size_t>(group)].materials);
  if (auto* scroll = ingameBG->gameObject().GetComponent<ScrollTexture>())
    scroll->scrollY = group == 0 ? kFirstGroupScroll : kLaterGroupScroll;
}

void Manager::RecycleEndGame() {
  for (PlayerController* player : {player1, player2}) {
    player->ForgetLevel();
    player->gameObject().SetActive(false);
  }
  door->gameObject().SetActive(false);
  if (levelInstance_ != nullptr) {
    runtime().Destroy(*levelInstance_);
    levelInstance_ = nullptr;
    levelController = nullptr;
  }
  runtime().Physics().EndContactsOfRemoved();
}

bool Manager::OutcomeDecided() const { return endGame || (door != nullptr && door->doorActivated); }

void Manager::OnFixedStep() {
  if (levelController == nullptr) return;
  for (PlayerController* player : {player1, player2}) {
    if (!player->gameObject().ActiveSelf()) continue;
    const platform::Vector2 p = player->transform().Position().XY();
    // Portals stand at the screen's edges, which a wide screen puts beyond the objects.
    const bool onScreen = std::abs(p.x) <= width + LevelDescription::kSideMargin && p.y >= levelController->boundsMin.y &&
                          p.y <= levelController->boundsMax.y;
    if (onScreen || levelController->Contains(p)) continue;
    player->Die();
    if (!endGame) LoseGame();
  }
}

void Manager::LoseGame() {
  // The first settled outcome stands: a death after the winning push (an enemy walking
  // into the door) must not open the lost panel next to the result panel.
  if (leaving_ || (door != nullptr && door->doorActivated)) return;
  StartRoutine(RoutineLose());
}

platform::Routine Manager::RoutineLose() {
  endGame = true;
  for (PlayerController* player : {player1, player2}) {
    player->playerHasControl = false;
    player->horizontalMove = 0.0f;
    if (platform::AnimationController* animation = player->CurrentAnimation()) animation->SetFloat("BlendState", 0.0f);
    const platform::Vector2 v = player->rb->Velocity();
    player->rb->SetVelocity({0.0f, v.y});
  }
  const platform::WaitSeconds wait{kLoseDelay};
  co_await wait;
  if (LoseGameUI* lose = LoseGameUI::Instance()) lose->OnStart();
}

void Manager::SetStateCharacter(int id, bool tryOn) {
  isTry = tryOn;
  player1->SetState(id);
  player2->SetState(id);
  if (!tryOn)
    if (HomeUI* home = HomeUI::Instance()) home->SetStateCharacter();
}

void Manager::WinGame() {
  GameController::instance->SetLevelPlay(GameController::instance->LevelPlay() + 1);
  if (EndgameUI* endgame = EndgameUI::Instance()) endgame->OnStart();
}

}  // namespace tandem
