#include "characters/PlayerInteract.h"

#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "obstacles/Hole.h"
#include "obstacles/Obstacle.h"
#include "platform/Collider2D.h"
#include "platform/Runtime.h"
#include "platform/Tweens.h"

namespace tandem {

void PlayerInteract::OnFirstFrame() { pController = gameObject().GetComponent<PlayerController>(); }

void PlayerInteract::OnFrame() {
  if (!isPushingDoor || focusedObject == nullptr) return;
  const DoorController* door = focusedObject->GetComponent<DoorController>();
  if (door != nullptr && door->doorIsOpened) StopInteract();
}

void PlayerInteract::OnTriggerBegin(platform::Collider2D& other) {
  platform::GameObject& object = other.gameObject();
  if (object.CompareTag("LevelDoor")) {
    focusedObject = &object;
  } else if (object.CompareTag("Barrier")) {
    if (pController == nullptr) pController = gameObject().GetComponent<PlayerController>();
    pController->Die();
    if (Manager::instance != nullptr && !Manager::instance->endGame) Manager::instance->LoseGame();
  } else if (object.CompareTag("Key")) {
    PickUpKey(object);
  } else if (object.CompareTag("Portal")) {
    const float width = Manager::instance != nullptr ? Manager::instance->width : 0.0f;
    const platform::Vector3 p = transform().Position();
    const float x = p.x < 0.0f ? width - kPortalInset : kPortalInset - width;
    transform().SetPosition({x, p.y, 0.0f});
  } else if (object.CompareTag("HoleIn")) {
    const Hole* hole = object.GetComponent<Hole>();
    if (hole != nullptr && hole->holeOut != nullptr) transform().SetPosition(hole->holeOut->transform().Position());
  }
}

void PlayerInteract::PickUpKey(platform::GameObject& key) {
  runtime().Tween().Kill(key);
  key.SetParent(&gameObject(), true);
  key.transform().SetLocalPosition(kCarriedKeyPosition);
  key.transform().SetLocalScale(kCarriedKeyScale);
}

void PlayerInteract::OnCollisionBegin(platform::Collider2D& other) {
  if (!other.gameObject().CompareTag("Trap")) return;
  if (Obstacle* obstacle = other.gameObject().GetComponent<Obstacle>()) obstacle->Activion();
}

void PlayerInteract::OnTriggerEnd(platform::Collider2D& other) {
  if (&other.gameObject() != focusedObject) return;
  StopInteract();
  focusedObject = nullptr;
}

void PlayerInteract::ForgetDoor() {
  focusedObject = nullptr;
  isPushingDoor = false;
}

void PlayerInteract::Interact() {
  if (focusedObject == nullptr) return;
  DoorController* door = focusedObject->GetComponent<DoorController>();
  if (door == nullptr) return;
  door->OpenDoor();
  isPushingDoor = true;
}

void PlayerInteract::StopInteract() {
  if (focusedObject == nullptr) return;
  if (focusedObject->GetComponent<DoorController>() != nullptr) isPushingDoor = false;
}

}  // namespace tandem
