/*
 * Repositions and restarts existing scene objects rather than creating them; the pointers in the
 * manager and in obstacles are used unchecked, so all must be set first.
 */
#include "level/LevelController.h"

#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "obstacles/Obstacle.h"
#include "platform/scene/Transform.h"

namespace tandem {

void LevelController::OnStart() {
  Manager& manager = Manager::instance.Required();
  PlaceAtSpawns(manager);
  StartObstacles(manager);
}

void LevelController::PlaceAtSpawns(const Manager& manager) const {
  manager.player1->transform().SetPosition(posSpawnCharacter1);
  manager.player2->transform().SetPosition(posSpawnCharacter2);
  manager.door->transform().SetPosition(posSpawnDoor);
}

void LevelController::StartObstacles(ObstacleLevel& level) const {
  for (Obstacle* obstacle : obstacles) {
    // The level is handed over before OnStart, so the restart can use it; an obstacle listed twice
    // gets both calls twice.
    obstacle->StandIn(level);
    obstacle->OnStart();
  }
}

}  // namespace tandem
