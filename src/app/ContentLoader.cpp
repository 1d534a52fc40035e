#include "app/ContentLoader.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/LevelNumbers.h"
#include "audio/ClipNames.h"
#include "levelfile/LevelCheck.h"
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

bool ContentLoader::LoadLevels(const std::filesystem::path& folder, GameContent& content,
                               std::vector<std::string>& problems) {
  const auto files = LevelFiles(folder);
  std::vector<std::pair<int, std::filesystem::path>> numbered;
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    const auto number = LevelNumbers::FromFileName(name);
    if (!number) {
      problems.push_back("note " + name + ": not played; a level's file is named level-N.tmj, N from 1 to " +
                         std::to_string(LevelNumbers::kMaxNumber));
      continue;
    }
    numbered.emplace_back(*number, file);
  }
  // Ordered by number, so two files of one number sit side by side.
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (numbered.empty()) {
    problems.push_back("error: no level files (level-NN.tmj) in " + folder.string());
    return false;
  }
  bool ok = true;
  content.levels.assign(static_cast<std::size_t>(numbered.back().first), platform::Prefab{});
  for (std::size_t i = 0; i < numbered.size(); ++i) {
    const auto& [number, file] = numbered[i];
    if (i > 0 && numbered[i - 1].first == number) {
      problems.push_back("error " + file.filename().string() + ": level " + std::to_string(number) + " is also " +
                         numbered[i - 1].second.filename().string());
      ok = false;
      continue;
    }
    auto level = ReadLevel(file, number, problems);
    if (!level) {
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
  if (!read.level->terrain) read.level->terrain = PageTerrain(number);
  return LevelTemplateBuilder::MakeTemplate(name, std::move(*read.level));
}

bool ContentLoader::Load(const std::filesystem::path& folder, GameContent& content, std::vector<std::string>& problems) {
  if (!LoadLevels(folder, content, problems)) return false;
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
