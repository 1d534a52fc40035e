/*
 * Counts the characters in the door's zone through the trigger callbacks and compares that count
 * at each push. An accepted push sets doorActivated at once, which Manager reads as a settled
 * outcome, and starts two independent timed routines; the longer one sets doorIsOpened and reports
 * the win. OnStart clears the count and both flags for the next level.
 */
#include "level/DoorController.h"

#include "audio/SoundAndAudioManager.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "level/LevelEvents.h"
#include "level/Manager.h"
#include "platform/scene/AnimationController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace tandem {

platform::AnimationController* DoorController::Animation() {
  // A failed lookup is not remembered: while animation_ is null, each call searches again.
  if (animation_ == nullptr) animation_ = gameObject().GetComponentInChildren<platform::AnimationController>(true);
  return animation_;
}

void DoorController::OnStart() {
  doorIsOpened = false;
  doorActivated = false;
  if (auto* animation = Animation()) animation->SetInteger("State", 0);
  playersTouching = 0;
}

void DoorController::OnTriggerBegin(platform::Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) ++playersTouching;
}

void DoorController::OnTriggerEnd(platform::Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) --playersTouching;
}

void DoorController::PushDoor() {
  SoundAndAudioManager& sound = SoundAndAudioManager::instance.Required();
  sound.PlayAudioEffect(sound.pushDoor, 1.0f);
}

void DoorController::OpenDoor() {
  // The count must match exactly: with 1 of 2 inside, a push only makes a sound. This test
  // precedes doorActivated, so that sound also plays after the opening if a character has left.
  if (playersTouching != playersToOpen) {
    PushDoor();
    return;
  }
  if (doorActivated) return;
  // Under a transition away from the level, an opening would end over the next screen.
  const Manager& manager = Manager::instance.Required();
  if (manager.Leaving()) return;
  for (PlayerController* player : {manager.player1, manager.player2})
    if (PlayerInteract* interact = player != nullptr ? player->Interaction() : nullptr) interact->Celebrate();
  // Set before the waits, so a death during the next second finds the outcome settled and LoseGame
  // starts nothing.
  doorActivated = true;
  if (auto* animation = Animation()) animation->SetInteger("State", 1);
  SoundAndAudioManager& sound = SoundAndAudioManager::instance.Required();
  sound.PlayAudioEffect(sound.openDoor, 1.0f);
  routine = StartRoutine(WaitAndNextLevel(kJingleDelay));
  stopAnim = StartRoutine(WaitAndSetDoorOpen(kOpenDelay));
}

platform::Routine DoorController::WaitAndNextLevel(platform::Seconds waitTime) {
  const platform::WaitSeconds wait{waitTime};
  co_await wait;
  SoundAndAudioManager& sound = SoundAndAudioManager::instance.Required();
  sound.PlayMediumSource(sound.winGame, false);
}

platform::Routine DoorController::WaitAndSetDoorOpen(platform::Seconds waitTime) {
  const platform::WaitSeconds wait{waitTime};
  co_await wait;
  // Set before LevelWon, so a listener asking IsOpened there gets true.
  doorIsOpened = true;
  if (events_ != nullptr) events_->LevelWon();
}

}  // namespace tandem
