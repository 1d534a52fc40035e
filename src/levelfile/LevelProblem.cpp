/*
 * Joins a problem's parts into one line, passing names and text through Printable; `field` is not
 * printed.
 */
#include "levelfile/LevelProblem.h"

#include "platform/PrintableText.h"

namespace tandem {
using platform::Printable;

std::string LevelProblem::ToString(std::string_view severity) const {
  std::string line = std::string(severity) + " " + Printable(fileName) + ": ";
  if (objectId != 0) {
    line += "object " + std::to_string(objectId);
    if (!objectName.empty()) line += " \"" + Printable(objectName) + "\"";
    line += ": ";
  }
  return line + Printable(text);
}

}  // namespace tandem
