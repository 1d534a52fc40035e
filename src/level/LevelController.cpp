/*
 * Puts both characters and the door at the level's start positions, then resets its obstacles in
 * list order.
 */
#include "level/LevelController.h"

#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "obstacles/Obstacle.h"
#include "platform/GameObject.h"

namespace tandem {

void LevelController::OnStart() {
  // Needs a live Manager with both players and the door set.
  Manager& manager = *Manager::instance;
  manager.player1->transform().SetPosition(posSpawnCharacter1);
  manager.player2->transform().SetPosition(posSpawnCharacter2);
  manager.door->transform().SetPosition(posSpawnDoor);
  for (Obstacle* obstacle : obstacles) obstacle->OnStart();
}

}  // namespace tandem
