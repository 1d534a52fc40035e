/*
 * Handles what a character touches, chosen by the tag of the other object, and its pushing of the
 * exit door. Entering a door zone stores the door's object as the focus; PressPush then opens the
 * door through Interact and sets isPushingDoor_, which PlayerController reads to choose the pose.
 * The push ends on release, on leaving the zone or once the door has opened.
 */
#include "characters/PlayerInteract.h"

#include "characters/CharacterLevel.h"
#include "characters/ExitDoor.h"
#include "characters/HoleEntrance.h"
#include "characters/PlayerController.h"
#include "characters/Touchable.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleEffect.h"

namespace tandem {

void PlayerInteract::OnFirstFrame() { pController_ = gameObject().GetComponent<PlayerController>(); }

PlayerController& PlayerInteract::Controller() {
  // A contact may arrive before OnFirstFrame has run, so the lookup is made here as well.
  if (pController_ == nullptr) pController_ = gameObject().GetComponent<PlayerController>();
  return *pController_;
}

ExitDoor* PlayerInteract::FocusedDoor() const {
  return focusedObject_ != nullptr ? focusedObject_->GetComponent<ExitDoor>() : nullptr;
}

void PlayerInteract::OnFrame() {
  if (!isPushingDoor_ || focusedObject_ == nullptr) return;
  const ExitDoor* door = FocusedDoor();
  if (door != nullptr && door->IsOpened()) StopInteract();
}

void PlayerInteract::OnTriggerBegin(platform::Collider2D& other) {
  platform::GameObject& object = other.gameObject();
  if (object.CompareTag("LevelDoor")) {
    focusedObject_ = &object;
  } else if (object.CompareTag("Barrier")) {
    PlayerController& controller = Controller();
    controller.Die();
    // Told after Die, so the level finds the character already without control and hidden.
    if (CharacterLevel* level = controller.Level()) level->CharacterDied(controller);
  } else if (object.CompareTag("Key")) {
    Controller().Carry(object);
  } else if (object.CompareTag("Portal")) {
    const CharacterLevel* level = Controller().Level();
    const float width = level != nullptr ? level->RightEdge() : 0.0f;
    const platform::Vector3 p = transform().Position();
    // With the right edge at 9, a character left of the centre comes out at 9 - kPortalInset, any
    // other at kPortalInset - 9; the height is kept.
    const float x = p.x < 0.0f ? width - kPortalInset : kPortalInset - width;
    transform().SetPosition({x, p.y, 0.0f});
  } else if (object.CompareTag("HoleIn")) {
    const HoleEntrance* hole = object.GetComponent<HoleEntrance>();
    const platform::GameObject* exit = hole != nullptr ? hole->Exit() : nullptr;
    if (exit != nullptr) transform().SetPosition(exit->transform().Position());
  }
}

void PlayerInteract::OnCollisionBegin(platform::Collider2D& other) {
  if (!other.gameObject().CompareTag("Trap")) return;
  if (Touchable* trap = other.gameObject().GetComponent<Touchable>()) trap->Activion();
}

void PlayerInteract::OnTriggerEnd(platform::Collider2D& other) {
  // If another door zone was entered before this one was left, the focus already belongs to the
  // other and stays.
  if (&other.gameObject() != focusedObject_) return;
  // Must come before the focus is cleared, because StopInteract does nothing without a focused
  // door.
  StopInteract();
  focusedObject_ = nullptr;
}

void PlayerInteract::ForgetDoor() {
  focusedObject_ = nullptr;
  // Cleared directly, since StopInteract would leave the flag set once the focus is gone.
  isPushingDoor_ = false;
}

void PlayerInteract::Interact() {
  ExitDoor* door = FocusedDoor();
  if (door == nullptr) return;
  door->OpenDoor();
  isPushingDoor_ = true;
}

void PlayerInteract::StopInteract() {
  if (FocusedDoor() != nullptr) isPushingDoor_ = false;
}

void PlayerInteract::PressPush() {
  if (upPressed_) return;
  Interact();
  // Set even when no door was in reach, so a held press counts once: walking into the zone with it
  // held does not push until it is released and pressed again.
  upPressed_ = true;
}

void PlayerInteract::ReleasePush() {
  if (!upPressed_) return;
  StopInteract();
  upPressed_ = false;
}

void PlayerInteract::Celebrate() {
  if (heartEffect_ != nullptr) heartEffect_->Play();
}

}  // namespace tandem
