/*
 * Turns integer lists into Base64 text and back. Encode lays out the tag and the elements as bytes
 * and hands them to Base64Encode. Decode works in the opposite direction, checking the text, then
 * the length, then the tag, and reports the first check that fails. No state is kept between
 * calls.
 */
#include "progress/IntListCodec.h"

#include <array>

namespace tandem {
namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the position of c in kAlphabet, or -1 for a character outside it, '=' included.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string IntListCodec::Base64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    // Three bytes fill 24 bits, read back as four 6-bit indices: 01 01 00 gives 0, 16, 4, 0, which
    // is AQEA.
    std::uint32_t block = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (n > 1) block |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) block |= bytes[i + 2];
    out += kAlphabet[(block >> 18) & 63];
    out += kAlphabet[(block >> 12) & 63];
    out += n > 1 ? kAlphabet[(block >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[block & 63] : '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> IntListCodec::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::array<int, 4> s{};
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last two places of the last group; an '=' anywhere else makes
      // the text invalid.
      if (c == '=' && last && k >= 2) {
        ++padding;
        s[k] = 0;
        continue;
      }
      if (padding > 0) return std::nullopt;  // data after padding
      s[k] = SextetOf(c);
      if (s[k] < 0) return std::nullopt;
    }
    const std::uint32_t block = static_cast<std::uint32_t>(s[0]) << 18 | static_cast<std::uint32_t>(s[1]) << 12 |
                                static_cast<std::uint32_t>(s[2]) << 6 | static_cast<std::uint32_t>(s[3]);
    out.push_back(static_cast<std::uint8_t>(block >> 16));
    // One '=' leaves two bytes in the group and two leave one.
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(block >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(block));
  }
  return out;
}

std::string IntListCodec::Encode(const std::vector<std::int32_t>& list) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + 4 * list.size());
  // An empty list still yields the tag, stored as AQ==, so it differs from an absent value.
  bytes.push_back(kIntListTag);
  for (const std::int32_t value : list) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  return Base64Encode(bytes);
}

std::optional<std::vector<std::int32_t>> IntListCodec::Decode(std::string_view text, DecodeError& error) {
  error = DecodeError::None;
  const auto bytes = Base64Decode(text);
  if (!bytes) {
    error = DecodeError::NotBase64;
    return std::nullopt;
  }
  // Lengths that pass are 1, 5, 9 and so on, a tag plus whole elements, so reading the tag and
  // four bytes at a time below stays in range.
  if (bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    error = DecodeError::BadLength;
    return std::nullopt;
  }
  if ((*bytes)[0] != kIntListTag) {
    error = DecodeError::ForeignTag;
    return std::nullopt;
  }
  std::vector<std::int32_t> list;
  list.reserve((bytes->size() - 1) / 4);
  for (std::size_t i = 1; i < bytes->size(); i += 4) {
    std::uint32_t u = 0;
    for (std::size_t k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>((*bytes)[i + k]) << (8 * k);
    list.push_back(static_cast<std::int32_t>(u));
  }
  return list;
}

}  // namespace tandem
