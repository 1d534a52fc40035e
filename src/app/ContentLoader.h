#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameContent.h"

namespace tandem {

/// Builds the game's content at start-up: level templates from the Tiled maps, the
/// background looks, and every sound synthesized by our own code.
class ContentLoader {
 public:
  /// The level files of `folder` in level order: level-01.tmj, level-02.tmj, ...
  [[nodiscard]] static std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder);
  /// Reads every level into `content.levels` at its number less one (level-05.tmj at 4);
  /// numbers without a file stay empty (an invalid template). A level with a problem is
  /// not played, and each problem becomes a line in `problems`. False when any level had
  /// a problem, two files share a number, or none was found.
  static bool LoadLevels(const std::filesystem::path& folder, GameContent& content, std::vector<std::string>& problems);
  /// As LoadLevels, but reads only the file of level `number`: a run of one level starts
  /// sooner, and the other files' problems are not its own. Every other number stays empty;
  /// the file names still say how many levels there are, and two files of one number are
  /// still an error.
  static bool LoadLevel(const std::filesystem::path& folder, int number, GameContent& content,
                        std::vector<std::string>& problems);
  /// The level numbers the file names of `folder` give, lowest first, each once.
  [[nodiscard]] static std::vector<int> LevelNumbersIn(const std::filesystem::path& folder);
  /// Everything a game scene is dressed with: the levels of `folder` (as LoadLevels, or
  /// only level `only` as LoadLevel), then the backgrounds and sounds. False, with the
  /// problems, when the levels were not all read.
  static bool Load(const std::filesystem::path& folder, GameContent& content, std::vector<std::string>& problems,
                   std::optional<int> only = std::nullopt);
  /// One background look per group of ten levels.
  static void AddBackgrounds(GameContent& content);
  /// Every clip of the sound manager, named but silent: a headless run can tell what was
  /// asked to play, and a window replaces each with its synthesized sound while loading.
  static void AddSounds(GameContent& content);
};

}  // namespace tandem
