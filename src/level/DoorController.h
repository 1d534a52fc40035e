#pragma once

#include "characters/ExitDoor.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace tandem {

namespace platform {
class AnimationController;
}
class LevelEvents;

/// The exit door: counts the characters in its zone and opens only when every one it
/// needs is there at a push. The opening plays hearts and a sound at once, the win jingle
/// 0.75 s later and counts as opened (result panel) 1.0 s after the push; nothing
/// cancels those sequences.
class DoorController : public platform::Component, public ExitDoor {
 public:
  explicit DoorController(platform::GameObject& owner) : Component(owner) {}

  void OnTriggerBegin(platform::Collider2D& other) override;
  void OnTriggerEnd(platform::Collider2D& other) override;

  /// Closes the door for a new level.
  void OnStart();
  /// A character in the zone pushed.
  void OpenDoor() override;
  [[nodiscard]] bool IsOpened() const override { return doorIsOpened; }
  /// Who hears that the door has opened (the result panel); null for nobody.
  void ReportsTo(LevelEvents* events) { events_ = events; }

  /// Characters that must be in the zone; 2.
  int playersToOpen = 2;
  int playersTouching = 0;
  /// The win jingle's sequence once the door opens; only kept: the opening is never cancelled.
  platform::RoutineHandle routine;
  /// The opening sequence (door opened, result panel) once the door opens; only kept, likewise.
  platform::RoutineHandle stopAnim;
  bool doorIsOpened = false;
  bool doorActivated = false;

  /// Delay from the opening push to the win jingle, seconds; 0.75.
  static constexpr platform::Seconds kJingleDelay{0.75};
  /// Delay from the opening push to the opened door and the result panel, seconds; 1.0.
  static constexpr platform::Seconds kOpenDelay{1.0};

 private:
  void PushDoor();
  platform::Routine WaitAndNextLevel(platform::Seconds waitTime);
  platform::Routine WaitAndSetDoorOpen(platform::Seconds waitTime);
  platform::AnimationController* Animation();
  platform::AnimationController* animation_ = nullptr;
  LevelEvents* events_ = nullptr;
};

}  // namespace tandem
