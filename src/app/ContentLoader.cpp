/*
 * Turns a folder of Tiled maps into the templates, background looks and silent sound clips a game
 * scene needs. LevelFolder::Plan decides which files are played; each of those goes through
 * ReadLevel, and its template lands in the slot of its number less one. Load reads the levels
 * first and adds backgrounds and sounds only when that succeeded. Problems are gathered as text
 * lines for the caller to print.
 */
#include "app/ContentLoader.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/LevelNumbers.h"
#include "audio/ClipNames.h"
#include "levelfile/LevelCheck.h"
#include "levelfile/LevelFolder.h"
#include "level/LevelTemplateBuilder.h"
#include "levelfile/TiledLevelReader.h"

namespace tandem {
namespace {

/// Number of background looks shipped, one per page of ten levels: background-0 … background-3.
constexpr int kBackgroundCount = 4;

}  // namespace

std::vector<std::filesystem::path> ContentLoader::LevelFiles(const std::filesystem::path& folder) {
  return LevelCheck::FindLevelFiles(folder);
}

std::vector<int> ContentLoader::LevelNumbersIn(const std::filesystem::path& folder) {
  std::vector<int> numbers;
  for (const auto& entry : LevelFolder::Plan(folder))
    if (entry.verdict == LevelFolder::Verdict::Played) numbers.push_back(entry.number);
  return numbers;
}

bool ContentLoader::LoadLevels(const std::filesystem::path& folder, GameContent& content,
                               std::vector<std::string>& problems, std::optional<int> only) {
  // What happens to each file is the folder's rule, which --check-levels reports too.
  const auto plan = LevelFolder::Plan(folder);
  // The highest played number, not the count of files, sizes the vector: files 1, 2 and 5 give
  // five slots, with 3 and 4 left as empty prefabs.
  int last = 0;
  for (const auto& entry : plan)
    if (entry.verdict == LevelFolder::Verdict::Played) last = std::max(last, entry.number);
  // Without a playable file content.levels is left untouched, and the plan's reasons for each file
  // come before the general error.
  if (last == 0) {
    for (const auto& entry : plan) problems.push_back(entry.why);
    problems.push_back("error: no level files (level-NN.tmj) in " + folder.string());
    return false;
  }
  bool ok = true;
  content.levels.assign(static_cast<std::size_t>(last), platform::Prefab{});
  for (const auto& entry : plan) {
    if (entry.verdict != LevelFolder::Verdict::Played) {
      problems.push_back(entry.why);
      // Only a Refused file fails the load; one passed over with another verdict is just reported.
      ok = ok && entry.verdict != LevelFolder::Verdict::Refused;
      continue;
    }
    const auto& file = entry.file;
    const int number = entry.number;
    // If no file has the number `only`, nothing is read and the result can still be true, so the
    // caller has to check that the level exists.
    if (only && number != *only) continue;
    auto level = ReadLevel(file, number, problems);
    if (!level) {
      // Reading goes on after a bad level, so one call reports the problems of all of them.
      ok = false;
      continue;
    }
    content.levels[static_cast<std::size_t>(number) - 1] = std::move(*level);
  }
  return ok;
}

std::optional<platform::Prefab> ContentLoader::ReadLevel(const std::filesystem::path& file, int number,
                                                         std::vector<std::string>& problems) {
  auto read = TiledLevelReader::ReadFile(file);
  for (const auto& problem : read.problems) problems.push_back(problem.ToString());
  if (!read.level) return std::nullopt;
  char name[32];
  std::snprintf(name, sizeof name, "Level %02d", number);
  // Terrain set by the map wins. The fallback has to be filled in here, before the level is moved
  // into its template.
  if (!read.level->terrain) read.level->terrain = PageTerrain(number);
  return LevelTemplateBuilder::MakeTemplate(name, std::move(*read.level));
}

bool ContentLoader::Load(const std::filesystem::path& folder, GameContent& content, std::vector<std::string>& problems,
                         std::optional<int> only) {
  if (!LoadLevels(folder, content, problems, only)) return false;
  AddBackgrounds(content);
  AddSounds(content);
  return true;
}

void ContentLoader::AddBackgrounds(GameContent& content) {
  for (int i = 0; i < kBackgroundCount; ++i) {
    platform::Material material;
    material.texture = platform::Sprite{"background-" + std::to_string(i)};
    material.textureScale = {2.0f, 2.0f};
    content.backgrounds.push_back(MaterialBG{{material}});
  }
}

void ContentLoader::AddSounds(GameContent& content) {
  auto clip = [](std::string_view name) { return platform::AudioClip(std::string(name)); };
  content.effects.clear();
  for (const auto& effect : clip_names::kEffectClips) content.effects.push_back(clip(effect.name));
  content.music.clear();
  for (const auto name : clip_names::kMusic) content.music.push_back(clip(name));
}

}  // namespace tandem
