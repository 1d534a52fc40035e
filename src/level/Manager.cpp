#include "level/Manager.h"

#include <cmath>
#include <string>

#include "audio/SoundAndAudioManager.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/LevelController.h"
#include "level/LevelEvents.h"
#include "levelfile/LevelDescription.h"
#include "platform/scene/Camera.h"
#include "platform/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/scene/Renderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "presentation/CameraController.h"
#include "presentation/ScrollTexture.h"
#include "progress/GameController.h"
#include "services/FirebaseManager.h"

namespace tandem {

Manager::~Manager() {
  instance.Release(*this);
}

void Manager::OnCreate() {
  instance.Claim(*this);
}

void Manager::OnFirstFrame() {
  SoundAndAudioManager::instance.Required().Init();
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
  if (level != asked) GameController::instance.Required().SetLevelPlay(level + 1);
  if (!HasTemplate(level)) {
    // Callers check the level range; a build past it would leave the screens without a level.
    runtime().Logger().Error("there is no level template " + std::to_string(level));
    return;
  }
  // A level load is a calm moment to make what was written durable in the main file.
  runtime().Prefs().Checkpoint();
  FirebaseManager::instance.Required().LogEvent("Play");
  endGame = false;
  if (homeBG != nullptr) homeBG->SetActive(false);
  if (ingameBG != nullptr) ingameBG->gameObject().SetActive(true);
  if (events_ != nullptr) events_->LevelBuilding(level);

  platform::GameObject& instanceObject =
      runtime().Pool().Spawn(templateLevels.at(static_cast<std::size_t>(level)));
  instanceObject.transform().SetPosition({0.0f, 0.0f, 0.0f});
  levelInstance_ = &instanceObject;
  levelController = instanceObject.GetComponent<LevelController>();
  builtLevel_ = level + 1;
  ++buildCount_;
  leaving_ = false;

  levelController->PlaceAtSpawns(*this);
  player1->gameObject().SetActive(true);
  player2->gameObject().SetActive(true);
  door->gameObject().SetActive(true);
  door->OnStart();
  player1->OnStart(false);
  player2->OnStart(false);
  levelController->StartObstacles(*this);

  DressBackground(level);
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

void Manager::EndTrialAtTeardown() {
  if (!isTry) return;
  isTry = false;
  redressAtTeardown_ = true;
}

void Manager::RecycleEndGame() {
  // The level a trial ended in is gone: the chosen skin comes back for what follows.
  if (redressAtTeardown_) SetStateCharacter(GameController::instance.Required().SkinUsing(), false);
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
    CharacterDied(*player);
  }
}

bool Manager::ExitDoorShut() const { return door != nullptr && !door->doorActivated; }

void Manager::CharacterDied(PlayerController& /*character*/) {
  if (!endGame) LoseGame();
}

void Manager::LoseGame() {
  // The first settled outcome stands: a death after the winning push (an enemy walking
  // into the door) must not open the lost panel next to the result panel.
  if (leaving_ || (door != nullptr && door->doorActivated)) return;
  StartRoutine(RoutineLose());
}

platform::Routine Manager::RoutineLose() {
  endGame = true;
  for (PlayerController* player : {player1, player2}) player->Freeze();
  const platform::WaitSeconds wait{kLoseDelay};
  co_await wait;
  if (events_ != nullptr) events_->LevelLost();
}

void Manager::SetStateCharacter(int id, bool tryOn) {
  isTry = tryOn;
  redressAtTeardown_ = false;
  player1->SetState(id);
  player2->SetState(id);
  if (!tryOn && events_ != nullptr) events_->SkinWorn();
}

void Manager::WinGame() {
  GameController& progress = GameController::instance.Required();
  progress.SetLevelPlay(progress.LevelPlay() + 1);
  if (events_ != nullptr) events_->LevelWon();
}

}  // namespace tandem
