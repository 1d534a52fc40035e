#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "screens/PanelInstance.h"
#include "screens/eTypeTransition.h"

namespace tandem {

namespace platform {
class Image;
}

/// The overlay that covers every move into play, out of play and from a result panel:
/// at its midpoint, while the screen is covered, the old level is torn down, a new one is
/// built if asked for and the panels are switched; at its end it hides itself.
class TransitionUI : public platform::Component {
 public:
  using Kind = ::tandem::eTypeTransition;
  inline static PanelInstance<TransitionUI, &UIManager::transitionPanel> instance;
  static TransitionUI* Instance();

  explicit TransitionUI(platform::GameObject& owner) : Component(owner) {}
  ~TransitionUI() override;

  /// Whether the overlay is running (from its request to its end).
  [[nodiscard]] bool IsRunning() const { return animation_.IsRunning(); }
  /// What a requester does: unless the overlay is running already, runs `justBefore` (the
  /// requester's own steps, such as setting LevelPlay), sets the two fields and shows the
  /// overlay. A request made while it runs is ignored whole and answers false, so a
  /// button pressed twice neither builds twice nor moves progress twice.
  bool Request(bool buildLevel, Kind kind, const std::function<void()>& justBefore = {});
  /// Shows the overlay; its animation calls Activion when the screen is covered and
  /// EndActivion when it is over.
  void OnStart();
  void Activion();
  void EndActivion();

  Kind eTypeTransition = Kind::None;
  /// Whether the midpoint builds the level of LevelPlay; set by every requester.
  bool createNewLevel = false;
  /// The full-screen cover whose opacity the animation drives.
  platform::Image* cover = nullptr;

  /// Time to cover the screen, and to uncover it again, seconds; 0.3 each.
  static constexpr platform::Seconds kHalfDuration{0.3};

 private:
  platform::Routine Animate();
  void SetCover(float opacity);
  platform::RoutineHandle animation_;
};

}  // namespace tandem
