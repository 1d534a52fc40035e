#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tandem::platform {

// Byte order of every file format of ours (cache entries and what they hold), so that a
// file means the same on any machine.

/// Writes the low `bytes` bytes of `value` to `out`, least significant first.
inline void WriteLittleEndian(std::byte* out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::byte>(value >> (8 * i));
}

/// Appends the low `bytes` bytes of `value` to `out`, least significant first.
inline void AppendLittleEndian(std::vector<std::byte>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

/// Reads `bytes` bytes from `in`, least significant first.
inline std::uint64_t ReadLittleEndian(const std::byte* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace tandem::platform
