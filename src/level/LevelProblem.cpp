#include "level/LevelProblem.h"

#include <cstdio>

namespace tandem {
namespace {

// Names come from the map file; a stray newline must not split the one-line message.
std::string Printable(const std::string& text) {
  std::string out;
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

}  // namespace

std::string LevelProblem::ToString() const {
  std::string line = "error " + Printable(fileName) + ": ";
  if (objectId != 0) {
    line += "object " + std::to_string(objectId);
    if (!objectName.empty()) line += " \"" + Printable(objectName) + "\"";
    line += ": ";
  }
  return line + Printable(text);
}

}  // namespace tandem
