#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/scene/Component.h"
#include "platform/Seconds.h"
#include "platform/scene/Sprite.h"
#include "platform/Vector3.h"

namespace tandem::platform {

/// A burst of small pictures thrown out from the object when played (hearts, sparks).
/// Nothing is simulated: every particle's place is a pure function of the time since
/// the last Play and of the seed, so any backend can draw it and a test can check it.
class ParticleEffect final : public Component {
 public:
  /// One live particle at a given moment.
  struct Particle {
    Vector3 position;
    /// Edge of the square picture, world units.
    float size = 0.0f;
    /// Opacity, 1 at birth fading linearly to 0 at the end of its life.
    float alpha = 1.0f;
  };

  using Component::Component;

  /// Starts a new burst from the object's current world position, replacing any burst
  /// still in the air.
  void Play();
  /// Ends the burst at once.
  void Stop() { playing_ = false; }
  [[nodiscard]] int PlayCount() const { return playCount_; }
  /// Game time of the last Play; zero before the first.
  [[nodiscard]] Seconds LastPlayTime() const { return lastPlay_; }
  /// True while particles of the last burst are alive at `now`.
  [[nodiscard]] bool IsAlive(Seconds now) const;
  /// The particles alive at game time `now`, in emission order; empty outside a burst.
  [[nodiscard]] std::vector<Particle> ActiveParticles(Seconds now) const;

  // Description of the burst, read by ActiveParticles and the drawing backend.
  /// Picture of each particle; empty.
  Sprite sprite;
  /// Particles per burst; 8.
  int count = 8;
  /// Life of each particle, seconds; 1.
  Seconds lifetime{1.0};
  /// Launch speed, world units per second; each particle gets between
  /// (1 - speedVariation) and 1 times this; 3.
  float speed = 3.0f;
  /// Fraction 0 to 1 by which launch speeds vary downwards; 0.5.
  float speedVariation = 0.5f;
  /// Launch direction, degrees counter-clockwise from +x; 90 (up).
  float directionDegrees = 90.0f;
  /// Width of the cone of launch directions around directionDegrees, degrees; 360.
  float spreadDegrees = 360.0f;
  /// Downward acceleration, world units per second squared; 0.
  float gravity = 0.0f;
  /// Edge of each particle's square picture, world units; 0.4.
  float size = 0.4f;
  /// Tint of every particle before fading; white.
  Color color = Color::White();
  /// Drawing order against sprites, higher in front; 10.
  int sortingOrder = 10;
  /// Picks the launch directions and speeds; equal seeds give equal bursts; 1.
  std::uint64_t seed = 1;

 private:
  int playCount_ = 0;
  bool playing_ = false;
  Seconds lastPlay_{};
  Vector3 origin_{};
};

}  // namespace tandem::platform
