#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandem {

/// The stored text form of a list of 32-bit integers: standard Base64 (RFC 4648, no line
/// breaks) of one type byte 01 followed by each element as 4 little-endian bytes.
/// The list 1, 2 is the bytes 01 01 00 00 00 02 00 00 00. Stored data depends on it.
class IntListCodec {
 public:
  /// Type byte of a list of 32-bit integers.
  static constexpr std::uint8_t kIntListTag = 1;

  enum class DecodeError { None, NotBase64, BadLength, ForeignTag };

  [[nodiscard]] static std::string Encode(const std::vector<std::int32_t>& list);
  /// The decoded list, or nullopt with `error` set for a corrupt or foreign value.
  [[nodiscard]] static std::optional<std::vector<std::int32_t>> Decode(std::string_view text, DecodeError& error);

  [[nodiscard]] static std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
};

}  // namespace tandem
