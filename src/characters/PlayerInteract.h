#pragma once

#include "platform/scene/Component.h"

namespace tandem {

namespace platform {
class ParticleEffect;
}
class ExitDoor;
class PlayerController;

/// Contact handler of a character: by the tag of what it touches it focuses the door,
/// dies on barriers, carries keys, wraps through portals, drops through holes and tells
/// traps they were touched. Holds the heart effect and the door button latch.
class PlayerInteract : public platform::Component {
 public:
  explicit PlayerInteract(platform::GameObject& owner) : Component(owner) {}

  void OnFirstFrame() override;
  /// Door check: stop pushing once the door reports it is open.
  void OnFrame() override;
  void OnTriggerBegin(platform::Collider2D& other) override;
  void OnTriggerEnd(platform::Collider2D& other) override;
  void OnCollisionBegin(platform::Collider2D& other) override;

  /// The hearts shown when the door opens; set at scene assembly.
  void SetHeartEffect(platform::ParticleEffect& hearts) { heartEffect_ = &hearts; }
  /// Pushes the focused door, if any.
  void Interact();
  /// Stops pushing the focused door, if any.
  void StopInteract();
  /// The push button went down: pushes once until it is released (the latch).
  void PressPush();
  /// The push button came up: stops pushing and opens the latch.
  void ReleasePush();
  /// Drops the door focus and the push, as when the door zone is left.
  void ForgetDoor();
  /// The door opened for this character: the hearts play.
  void Celebrate();

  [[nodiscard]] bool IsPushingDoor() const { return isPushingDoor_; }
  /// The door zone the character touches now, or null.
  [[nodiscard]] const platform::GameObject* FocusedObject() const { return focusedObject_; }

  /// How far inside the opposite screen edge a portal puts a character, units; 1.
  static constexpr float kPortalInset = 1.0f;

 private:
  [[nodiscard]] ExitDoor* FocusedDoor() const;
  PlayerController& Controller();

  bool isPushingDoor_ = false;
  PlayerController* pController_ = nullptr;
  platform::GameObject* focusedObject_ = nullptr;
  platform::ParticleEffect* heartEffect_ = nullptr;
  /// Door button latch, written only by the in-level controls.
  bool upPressed_ = false;
};

}  // namespace tandem
