/*
 * Advances a 64-bit state by a fixed step and mixes it into each draw, which Range and Value then
 * reduce, so equal states give equal sequences.
 */
#include "platform/Random.h"

namespace tandem::platform {

std::uint64_t Random::NextU64() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without a draw, leaving the state as it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = NextU64();
  while (draw >= limit) draw = NextU64();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

// The top 24 bits fit a float exactly, so the result stays below 1.
float Random::Value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(1ull << 24); }

}  // namespace tandem::platform
