#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandem {

/// What the game does with each file of a levels folder: played as the level its name
/// numbers, skipped, or refused. The one rule for the loader and for `--check-levels`,
/// so that the check says exactly what the game will do.
class LevelFolder {
 public:
  /// Highest level number a file name may carry; 9999.
  static constexpr int kMaxNumber = 9999;

  enum class Verdict {
    Played,   ///< read as level `number`
    Skipped,  ///< not read; the game goes on without it (`why` says why)
    Refused,  ///< the game will not start with this folder (`why` says why)
  };
  struct Entry {
    std::filesystem::path file;
    Verdict verdict = Verdict::Skipped;
    int number = 0;
    /// The line for a person, "note NAME: ..." or "error NAME: ...", when not played.
    std::string why;
  };

  /// The number in "level-N.tmj" (leading zeros allowed), or nullopt for any other name
  /// and for numbers outside 1 … kMaxNumber.
  [[nodiscard]] static std::optional<int> NumberOf(std::string_view name);
  /// Every entry of `folder` named level-*.tmj, in level order, with what the game does
  /// with it. Of two files with one number the first is played and the second refused.
  [[nodiscard]] static std::vector<Entry> Plan(const std::filesystem::path& folder);
};

}  // namespace tandem
