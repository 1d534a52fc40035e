#pragma once

#include "platform/scene/Component.h"
#include "platform/Vector2.h"

namespace tandem {

class PlayerController;

/// Two characters in one place (a wall gathers them, both wait in the door) would hide one
/// behind the other, since they pass through each other. Their pictures are drawn a
/// little apart then, so the player still sees both; their bodies never move for it. The
/// one ahead in the way the pair last ran stays on its body and the other is drawn back,
/// away from the wall that stopped them (and from the window's edge where a wall stands
/// at it); a pair that has not run yet spreads to both sides. The spread fades as they
/// part across or in height, and a picture glides to a new offset instead of jumping.
class PairSpread : public platform::Component {
 public:
  using Component::Component;

  /// Least distance across between the two pictures of characters that overlap, world
  /// units; 0.7 (of a body 1.64 wide, so each shows its colour and mostly its face).
  static constexpr float kApart = 0.7f;
  /// Difference in height at which the spread has faded out, world units; 1.5.
  static constexpr float kTall = 1.5f;
  /// How far across the other way they must get before they change sides, world units;
  /// 0.05, so two that stand almost at one point do not swap back and forth.
  static constexpr float kSwap = 0.05f;
  /// Fastest change of a picture's offset, world units per second; 5.
  static constexpr float kGlide = 5.0f;
  /// A body that moves this far within a frame (a new level, a portal) takes its new
  /// offset at once, world units; 2.
  static constexpr float kJump = 2.0f;
  /// Speed across of the pair (the mean of the two) that sets the way it runs, world
  /// units per second; 1.
  static constexpr float kRunning = 1.0f;
  /// The farthest a picture is drawn from its body, world units.
  static constexpr float kMostStray = kApart + kSwap;

  struct Offsets {
    float first = 0.0f;
    float second = 0.0f;
  };
  /// The offsets across of the pictures of bodies at `first` and `second`: nothing when
  /// they are kApart across or kTall in height apart; `firstLeft` says which side each
  /// takes, `heading` the way the pair last ran (-1 left, +1 right, 0 not yet).
  [[nodiscard]] static Offsets Target(platform::Vector2 first, platform::Vector2 second, bool firstLeft, int heading);
  /// Which side the first takes, given `across` = second.x - first.x and the side it had.
  [[nodiscard]] static bool FirstLeft(float across, bool wasLeft);

  /// The two characters, built with the scene; both outlive this component.
  void Pair(PlayerController& first, PlayerController& second);
  void OnFrame() override;

 private:
  void Show(const Offsets& offsets);

  PlayerController* first_ = nullptr;
  PlayerController* second_ = nullptr;
  Offsets shown_{};
  bool firstLeft_ = true;
  int heading_ = 0;
  bool seen_ = false;
  platform::Vector2 lastFirst_{};
  platform::Vector2 lastSecond_{};
};

}  // namespace tandem
