#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tandem::platform {

/// `text` with every byte that is not printable written as \xNN: control bytes (C0, DEL
/// and the C1 controls, which a terminal also obeys) and bytes that are not part of well
/// formed UTF-8. Text from a file must not split a one-line message, drive the terminal
/// or reach it as broken characters; readable text, accents and all, stays as it is.
inline std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto escape = [&out](unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7f)
        escape(lead);
      else
        out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The sequence's length from its lead byte; a continuation byte cannot lead.
    const std::size_t length = lead >= 0xf8 ? 0 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    std::size_t got = length != 0 && i + length <= text.size() ? 1 : 0;
    char32_t code = lead & (0x7f >> length);
    for (; got != 0 && got < length; ++got) {
      const auto next = static_cast<unsigned char>(text[i + got]);
      if ((next & 0xc0) != 0x80) break;
      code = code << 6 | (next & 0x3f);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const bool wellFormed = length != 0 && got == length && code >= smallest && code <= 0x10ffff &&
                            !(code >= 0xd800 && code <= 0xdfff);
    if (!wellFormed) {
      escape(lead);
      ++i;
    } else if (code < 0xa0) {  // C1 controls
      for (std::size_t k = 0; k < length; ++k) escape(static_cast<unsigned char>(text[i + k]));
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace tandem::platform
