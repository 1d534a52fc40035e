#pragma once

#include <cstdint>

namespace tandem::platform {

/// The one random source of the game. A fixed seed gives the same draws on every
/// machine: the generator (SplitMix64) and the range reduction are our own, not the
/// standard library's implementation-defined distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  void Seed(std::uint64_t seed) { state_ = seed; }
  /// The seed a new generator would need to draw what this one draws next: before the
  /// first draw, the seed it was given. A replay keeps it.
  [[nodiscard]] std::uint64_t State() const { return state_; }
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [0, 1).
  float Value();
  std::uint64_t NextU64();

 private:
  std::uint64_t state_;
};

}  // namespace tandem::platform
