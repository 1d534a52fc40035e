#pragma once

#include <string>
#include <string_view>

namespace tandem {

/// One thing wrong with a level map, for the person who made it.
struct LevelProblem {
  /// The map's file name without folders, e.g. "level-07.tmj".
  std::string fileName;
  /// Tiled id of the object concerned; 0 for a problem of the whole map.
  int objectId = 0;
  /// Tiled name of that object; may be empty.
  std::string objectName;
  /// The property or field concerned ("isPlayer1", "x", "polygon"); may be empty.
  std::string field;
  /// What is wrong, e.g. "property isPlayer1 missing".
  std::string text;

  /// One line: `error level-07.tmj: object 12 "cage": property isPlayer1 missing`, or
  /// without the object part for the whole map (and without the name when it is empty).
  /// `severity` opens the line: "warning" for what does not fail the check.
  [[nodiscard]] std::string ToString(std::string_view severity = "error") const;

  friend bool operator==(const LevelProblem&, const LevelProblem&) = default;
};

}  // namespace tandem
