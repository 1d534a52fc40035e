#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tandem::platform {

/// A 64-bit hash of bytes for naming and checking cached results (the xxHash64
/// algorithm): fast over megabytes of pixels or samples, not meant to resist an attacker.
/// Feed the pieces of a key one after another; each piece is length-prefixed, so "ab" +
/// "c" and "a" + "bc" hash differently.
class ContentHash {
 public:
  /// The hash of `bytes` alone, with seed 0.
  [[nodiscard]] static std::uint64_t Of(std::span<const std::byte> bytes, std::uint64_t seed = 0);
  [[nodiscard]] static std::uint64_t Of(std::string_view text) { return Of(std::as_bytes(std::span<const char>(text))); }

  ContentHash& Add(std::span<const std::byte> bytes);
  ContentHash& Add(std::string_view text) { return Add(std::as_bytes(std::span<const char>(text))); }
  ContentHash& Add(std::uint64_t value);
  [[nodiscard]] std::uint64_t Value() const { return state_; }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace tandem::platform
