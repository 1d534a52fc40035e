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
  /// a problem, two files share a number, or none was found. Given `only`, reads just the
  /// file of that level (a run of one level starts sooner, and other files' damage is not
  /// its problem); the other numbers stay empty, and the folder's file names still size
  /// the game and refuse two files of one number.
  static bool LoadLevels(const std::filesystem::path& folder, GameContent& content, std::vector<std::string>& problems,
                         std::optional<int> only = std::nullopt);
  /// The numbers of the levels `folder` plays, lowest first.
  [[nodiscard]] static std::vector<int> LevelNumbersIn(const std::filesystem::path& folder);
  /// The template of level `number` from `file`; nullopt, with its problems, when the map
  /// has any.
  [[nodiscard]] static std::optional<platform::Prefab> ReadLevel(const std::filesystem::path& file, int number,
                                                                 std::vector<std::string>& problems);
  /// Everything a game scene is dressed with: the levels of `folder` (as LoadLevels, all or
  /// `only` one), then the backgrounds and sounds. False, with the problems, when the
  /// levels were not all read.
  static bool Load(const std::filesystem::path& folder, GameContent& content, std::vector<std::string>& problems,
                   std::optional<int> only = std::nullopt);
  /// One background look per group of ten levels.
  static void AddBackgrounds(GameContent& content);
  /// Every clip of the sound manager, named but silent: a headless run can tell what was
  /// asked to play, and a window replaces each with its synthesized sound while loading.
  static void AddSounds(GameContent& content);
};

}  // namespace tandem
