/*
 * Packs a set of layer numbers into one 32-bit word, so that union and membership tests are single
 * bit operations.
 */
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>

namespace tandem::platform {

/// A set of physics layers (0 to 31), one bit per layer, for queries.
class LayerMask {
 public:
  /// Number of physics layers.
  static constexpr int kLayerCount = 32;

  /// The empty mask.
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

  // Layers 0 and 3 give bits 1 | 8 = 9; repeated layers change nothing and an empty list gives the
  // empty mask.
  [[nodiscard]] static constexpr LayerMask Of(std::initializer_list<int> layers) {
    std::uint32_t bits = 0;
    for (const int layer : layers) bits |= Bit(layer);
    return LayerMask(bits);
  }
  [[nodiscard]] static constexpr LayerMask All() { return LayerMask(~std::uint32_t{0}); }

  [[nodiscard]] constexpr bool Contains(int layer) const { return (bits_ & Bit(layer)) != 0; }
  [[nodiscard]] constexpr std::uint32_t Bits() const { return bits_; }

  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.bits_ | b.bits_); }
  friend constexpr bool operator==(LayerMask a, LayerMask b) = default;

 private:
  // The range check guards the shift, which is undefined for negative counts or counts of 32 and
  // up. The unsigned operand lets layer 31 use the top bit.
  [[nodiscard]] static constexpr std::uint32_t Bit(int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    return std::uint32_t{1} << static_cast<unsigned>(layer);
  }

  std::uint32_t bits_ = 0;
};

}  // namespace tandem::platform
