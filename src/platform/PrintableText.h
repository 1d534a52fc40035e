#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tandem::platform {

/// `text` with control bytes written as \xNN: text from a file must not split a one-line
/// message or drive the terminal.
inline std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tandem::platform
