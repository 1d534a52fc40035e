#pragma once

#include <cstdint>

#include "platform/Random.h"

namespace tandem {

/// White noise from its own seeded generator: the same seed gives the same hiss on
/// every run, and drawing noise never disturbs the game's random source.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed) : random_(seed) {}

  /// The next sample, uniform in [-1, 1).
  float Next() { return 2.0f * random_.Value() - 1.0f; }

 private:
  platform::Random random_;
};

}  // namespace tandem
