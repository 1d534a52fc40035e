#pragma once

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace tandem {

/// The level check behind `tandem --check-levels [FILE...]`: reads maps and tells a level
/// designer, one line each, which are fine and what is wrong with the others.
class LevelCheck {
 public:
  /// Exit code when every map is fine; 0.
  static constexpr int kAllGood = 0;
  /// Exit code when any map has a problem, or there was nothing to check; 1.
  static constexpr int kProblems = 1;

  /// The level maps (files named level-*.tmj) in `directory`, in level order: names
  /// compare with their digit runs as numbers, so level-9 comes before level-10. Empty
  /// when the folder cannot be read.
  [[nodiscard]] static std::vector<std::filesystem::path> FindLevelFiles(
      const std::filesystem::path& directory);

  /// Checks `files` in the order given: prints `ok level-01.tmj` for a good map, one
  /// `error ...` line per problem otherwise. kAllGood or kProblems; an empty list is a
  /// problem.
  [[nodiscard]] static int Run(const std::vector<std::filesystem::path>& files, std::ostream& out);

  /// What the game will do with the folder's files (LevelFolder): `ok NAME: played as
  /// level N` for a good map, a note for one skipped, an error for one refused or with a
  /// problem. A folder with no level to play is a problem.
  [[nodiscard]] static int RunDirectory(const std::filesystem::path& directory, std::ostream& out);
};

}  // namespace tandem
