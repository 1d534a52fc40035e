#pragma once

#include <vector>

#include "characters/CharacterLevel.h"
#include "level/MaterialBG.h"
#include "obstacles/ObstacleLevel.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Routine.h"
#include "platform/SingleInstance.h"

namespace tandem {

namespace platform {
class Renderer;
}
class DoorController;
class LevelController;
class LevelEvents;
class PlayerController;

/// Runs the levels of the game scene: builds a level from its template, places and
/// resets both characters and the door, restarts the obstacles, dresses the background,
/// tears the level down, runs the lose sequence and switches the skin of both characters
/// at once. It is the level both characters play in and every obstacle stands in; it
/// tells the panels (which then show the level's number and tutorial, the lost or the
/// result panel) through its LevelEvents.
class Manager : public platform::Component, public CharacterLevel, public ObstacleLevel {
 public:
  inline static platform::SingleInstance<Manager, platform::KeepFirst> instance;

  explicit Manager(platform::GameObject& owner) : Component(owner) {}
  ~Manager() override;

  void OnCreate() override;
  /// Starts the music, then measures the screen edges in world units.
  void OnFirstFrame() override;
  /// A character that has left the level's bounds dies, as on a barrier.
  void OnFixedStep() override;

  /// Who hears of builds, outcomes and skins (the panels); null for nobody.
  void ReportsTo(LevelEvents* events) { events_ = events; }

  // What the characters and obstacles ask of the level.
  [[nodiscard]] platform::LayerMask GroundLayers() const override { return layerGround; }
  [[nodiscard]] float RightEdge() const override { return width; }
  [[nodiscard]] bool ExitDoorShut() const override;
  /// Starts the lose sequence unless it has started already (LoseGame decides the rest).
  void CharacterDied(PlayerController& character) override;
  [[nodiscard]] PlayerController& Character(bool first) const override { return first ? *player1 : *player2; }

  /// Builds the level of template index `level` (level number − 1).
  void OnStart(int level);
  /// Hides the characters and the door and destroys the level instance, if any. Nothing
  /// of the old level stays reachable: the characters forget what they rode, carried or
  /// were held by, and the old level's contacts end here, before any new build.
  void RecycleEndGame();
  /// The level in play is being left (a transition was requested). From now until the
  /// next build no outcome starts: the door does not open and nobody's death starts the
  /// lose sequence, so no end sequence can finish over the next screen or level.
  void LeaveLevel() { leaving_ = true; }
  [[nodiscard]] bool Leaving() const { return leaving_; }
  /// Whether this level's outcome is settled: the door's opening push was accepted or the
  /// lose sequence started. Its end sequences then run on to their panel.
  [[nodiscard]] bool OutcomeDecided() const;
  /// Number (1-based) of the level built now, or 0 when none is.
  [[nodiscard]] int BuiltLevel() const { return levelInstance_ != nullptr ? builtLevel_ : 0; }
  /// How many levels were built since the scene started.
  [[nodiscard]] int BuildCount() const { return buildCount_; }
  /// Whether template index `level` exists.
  [[nodiscard]] bool HasTemplate(int level) const {
    return level >= 0 && level < static_cast<int>(templateLevels.size());
  }
  /// Starts the lose sequence; the caller checks endGame first. Nothing starts while the
  /// level is being left or after the door's opening push.
  void LoseGame();
  /// Shows skin `id` on both characters; isTry marks a skin worn on trial.
  void SetStateCharacter(int id, bool isTry);
  /// Ends a skin trial while its level still shows (behind a result panel): the trial is
  /// over, but the characters stay as they are drawn until the level is torn down.
  void EndTrialAtTeardown();
  /// Records a win without the door: LevelPlay + 1, then the result panel.
  void WinGame();

  /// The lose sequence: both characters freeze at once, the lost panel 0.5 s later.
  platform::Routine RoutineLose();

  // Fields, set by the scene unless noted.
  platform::LayerMask layerGround{};
  LevelController* levelController = nullptr;  // set by each build
  std::vector<platform::Prefab> templateLevels;
  PlayerController* player1 = nullptr;
  PlayerController* player2 = nullptr;
  DoorController* door = nullptr;
  platform::Renderer* ingameBG = nullptr;
  std::vector<MaterialBG> materialBGs;
  platform::GameObject* homeBG = nullptr;
  /// World y of the top screen edge; measured on the first frame.
  float height = 0.0f;
  /// World x of the level's right edge (the screen's on a 16:9 screen); set on the first frame.
  float width = 0.0f;
  bool endGame = false;
  bool isTry = false;

  /// Scroll speed of the first background group, texture lengths per second; −0.05.
  static constexpr float kFirstGroupScroll = -0.05f;
  /// Scroll speed of every later background group; +0.05.
  static constexpr float kLaterGroupScroll = 0.05f;
  /// Levels per background group; 10.
  static constexpr int kLevelsPerBackground = 10;
  /// Delay from a death to the lost panel, seconds; 0.5.
  static constexpr platform::Seconds kLoseDelay{0.5};

 private:
  void DressBackground(int level);
  LevelEvents* events_ = nullptr;
  platform::GameObject* levelInstance_ = nullptr;
  int builtLevel_ = 0;
  int buildCount_ = 0;
  bool leaving_ = false;
  /// A trial ended behind a result panel: the teardown puts the chosen skin back on.
  bool redressAtTeardown_ = false;
};

}  // namespace tandem
