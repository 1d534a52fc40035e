#include "app/ContentLoader.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "audio/ClipNames.h"
#include "level/LevelCheck.h"
#include "level/LevelTemplateBuilder.h"
#include "level/TiledLevelReader.h"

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
  if (files.empty()) {
    problems.push_back("error: no level files (level-NN.tmj) in " + folder.string());
    return false;
  }
  bool ok = true;
  int lastNumber = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // A name without a number (level-5b.tmj) takes the number after the one before it.
    const int number = LevelCheck::LevelNumber(files[i]).value_or(lastNumber + 1);
    if (number <= lastNumber) {
      problems.push_back("error " + files[i].filename().string() + ": a second file for level " +
                         std::to_string(number) + "; the first is " + files[i - 1].filename().string());
      ok = false;
      break;
    }
    lastNumber = number;
    auto read = TiledLevelReader::ReadFile(files[i]);
    for (const auto& problem : read.problems) problems.push_back(problem.ToString());
    if (!read.level) {
      ok = false;
      break;  // levels are numbered by position: a broken one ends the playable set
    }
    char name[32];
    std::snprintf(name, sizeof name, "Level %02d", number);
    if (!read.level->terrain) read.level->terrain = PageTerrain(number);
    content.levels.push_back(LevelTemplateBuilder::MakeTemplate(name, std::move(*read.level)));
    content.levelNumbers.push_back(number);
  }
  return ok;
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
  content.winGame = clip(clip_names::kWinGame);
  content.jump = clip(clip_names::kJump);
  content.land = clip(clip_names::kLand);
  content.openDoor = clip(clip_names::kOpenDoor);
  content.pushDoor = clip(clip_names::kPushDoor);
  content.btnClick = clip(clip_names::kBtnClick);
  content.die = clip(clip_names::kDie);
  content.music.clear();
  for (const auto name : clip_names::kMusic) content.music.push_back(clip(name));
}

}  // namespace tandem
