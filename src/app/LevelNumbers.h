#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelfile/LevelFolder.h"

namespace tandem {

struct GameContent;

/// Levels are numbered by their file names (level-05.tmj is level 5), so a designer's
/// folder may hold only some numbers.
class LevelNumbers {
 public:
  /// Highest level number a file name may carry; 9999.
  static constexpr int kMaxNumber = LevelFolder::kMaxNumber;

  /// The number in "level-N.tmj" (leading zeros allowed), or nullopt for any other name
  /// and for numbers outside 1 … kMaxNumber.
  [[nodiscard]] static std::optional<int> FromFileName(std::string_view name) { return LevelFolder::NumberOf(name); }
  /// The numbers `content` holds a level for, lowest first.
  [[nodiscard]] static std::vector<int> Of(const GameContent& content);
  [[nodiscard]] static bool Has(const GameContent& content, int number);
  /// For a person: "levels 1 to 10", "levels 1, 5, 7 and 10", "level 3", "no levels".
  [[nodiscard]] static std::string Describe(const std::vector<int>& numbers);
};

}  // namespace tandem
