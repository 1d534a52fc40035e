#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace tandem {

namespace platform {
class ParticleEffect;
}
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

  /// Pushes the focused door, if any.
  void Interact();
  /// Stops pushing the focused door, if any.
  void StopInteract();
  /// Drops the door focus and the push, as when the door zone is left.
  void ForgetDoor();

  bool isPushingDoor = false;
  PlayerController* pController = nullptr;
  /// The door zone the character touches now, or null.
  platform::GameObject* focusedObject = nullptr;
  platform::ParticleEffect* heartEffect = nullptr;
  /// Door button latch, written only by the in-level controls.
  bool upPressed = false;

  /// Where a carried key sits in the carrier's frame, world units; (1.27, 0, 0).
  static constexpr platform::Vector3 kCarriedKeyPosition{1.27f, 0.0f, 0.0f};
  /// A carried key's local scale; mirrored so it faces the carrier; (−1, 1, 1).
  static constexpr platform::Vector3 kCarriedKeyScale{-1.0f, 1.0f, 1.0f};
  /// How far inside the opposite screen edge a portal puts a character, units; 1.
  static constexpr float kPortalInset = 1.0f;

 private:
  void PickUpKey(platform::GameObject& key);
};

}  // namespace tandem
