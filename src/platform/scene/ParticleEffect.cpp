/*
 * Computes a burst of particles directly from the time since Play, which records the start time
 * and origin. Nothing is stored per particle, so moving the object afterwards does not shift a
 * burst in flight.
 */
#include "platform/scene/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tandem::platform {

void ParticleEffect::Play() {
  ++playCount_;
  playing_ = true;
  lastPlay_ = runtime().Time().Now();
  origin_ = transform().Position();
}

bool ParticleEffect::IsAlive(Seconds now) const {
  if (!playing_ || count <= 0) return false;
  const Seconds age = now - lastPlay_;
  // A time a hair before the start still counts as alive; ActiveParticles clamps that negative age
  // to 0.
  return age + kTimeEpsilon >= Seconds{} && age < lifetime;
}

std::vector<ParticleEffect::Particle> ParticleEffect::ActiveParticles(Seconds now) const {
  std::vector<Particle> out;
  if (!IsAlive(now)) return out;
  const float t = static_cast<float>(std::max(0.0, (now - lastPlay_).Value()));
  const float alpha = 1.0f - t / static_cast<float>(lifetime.Value());
  const float variation = std::clamp(speedVariation, 0.0f, 1.0f);
  constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

  // A private generator: drawing from the runtime's would make bursts depend on
  // everything else that drew before.
  Random random(seed);
  out.reserve(static_cast<std::size_t>(count));
  // Each particle takes two draws, angle first and then speed; changing that order would change
  // every burst for a given seed.
  for (int i = 0; i < count; ++i) {
    // With direction 90, spread 60 and a draw of 0.25 the angle is 90 - 15 = 75 degrees.
    const float angle = (directionDegrees + (random.Value() - 0.5f) * spreadDegrees) * kRadiansPerDegree;
    const float launch = speed * (1.0f - variation * random.Value());
    const float x = std::cos(angle) * launch * t;
    const float y = std::sin(angle) * launch * t - 0.5f * gravity * t * t;
    out.push_back({origin_ + Vector3{x, y, 0.0f}, size, alpha});
  }
  return out;
}

}  // namespace tandem::platform
