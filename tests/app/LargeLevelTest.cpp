#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ContentLoader.h"
#include "app/runners/HeadlessRunner.h"
#include "level/LevelController.h"
#include "level/Manager.h"
#include "levelfile/TiledLevelReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

using nlohmann::json;

/// Level 1 with objects of many kinds added below its floor, out of the characters' way,
/// up to `total` objects in all.
std::string LevelOneWith(std::size_t total) {
  std::ifstream in(tandem::testing::SourceAssets() + "/levels/level-01.tmj");
  json map = json::parse(in);
  std::size_t count = 0;
  for (const json& layer : map["layers"])
    if (layer.contains("objects")) count += layer["objects"].size();
  int id = map["nextobjectid"].get<int>();
  json added = json::array();
  const auto object = [&](const char* kind, int cell) {
    // Rows of 200 cells two units apart, from two units below the floor (pixel 832).
    json o{{"id", id++}, {"name", std::string(kind) + " " + std::to_string(cell)}, {"type", kind},
           {"x", (cell % 200) * 64}, {"y", 896 + (cell / 200) * 64}, {"width", 32}, {"height", 32}, {"rotation", 0}};
    return o;
  };
  for (int cell = 0; count + added.size() < total; ++cell) {
    switch (cell % 10) {
      case 0:
        added.push_back(object("Fire", cell));
        added.back()["properties"] = json::array({json{{"name", "delayOn"}, {"type", "float"}, {"value", 1}},
                                                  json{{"name", "delayOff"}, {"type", "float"}, {"value", 1.5}}});
        break;
      case 1:
        added.push_back(object("Barrier", cell));
        break;
      case 2:
        added.push_back(object("Decoration", cell));
        added.back()["properties"] = json::array({json{{"name", "art"}, {"type", "string"}, {"value", "bush"}}});
        break;
      case 3:
        added.push_back(object("Ground", cell));
        added.back()["ellipse"] = true;
        break;
      case 4:
        added.push_back(object("Ground", cell));
        added.back()["polygon"] = json::array({json{{"x", 0}, {"y", 0}}, json{{"x", 32}, {"y", 0}}, json{{"x", 16}, {"y", 30}}});
        break;
      case 5:
        // Every hundredth cell a platform shuttling to a marker beside it.
        if (cell % 100 == 5 && count + added.size() + 2 <= total) {
          added.push_back(object("Point", cell));
          added.back()["point"] = true;
          added.back()["x"] = added.back()["x"].get<int>() + 32;
          const int end = added.back()["id"].get<int>();
          added.push_back(object("PlatformMove", cell));
          added.back()["properties"] = json::array({json{{"name", "endPos"}, {"type", "object"}, {"value", end}}});
          break;
        }
        [[fallthrough]];
      default:
        added.push_back(object("Ground", cell));
    }
  }
  map["layers"].push_back(json{{"id", 99}, {"name", "Added"}, {"type", "objectgroup"}, {"objects", added}});
  map["nextobjectid"] = id;
  return map.dump();
}

struct Played {
  HeadlessRunner::Result result;
  std::size_t objectsBuilt = 0;
};

Played PlayLevelOne(const std::filesystem::path& folder) {
  GameContent content;
  std::vector<std::string> problems;
  EXPECT_TRUE(ContentLoader::Load(folder, content, problems)) << ::testing::PrintToString(problems);
  std::string error;
  auto script = InputScript::Load(tandem::testing::SourceAssets() + "/solutions/level-01.txt", error);
  EXPECT_TRUE(script) << error;
  Played played;
  HeadlessRunner::Options options;
  options.level = 1;
  options.script = std::move(script);
  options.onStep = [&played](platform::Seconds) {
    if (const LevelController* level = Manager::instance->levelController)
      played.objectsBuilt = level->gameObject().transform().ChildCount();
  };
  played.result = HeadlessRunner::Run(content, std::move(options));
  return played;
}

// A map at the object limit builds every object and plays as the level it extends: the
// added objects neither stop the build nor reach the characters.
TEST(LargeLevel, AMapAtTheObjectLimitBuildsAndPlays) {
  const tandem::testing::TempFolder folder;
  std::ofstream(folder.Path() / "level-01.tmj") << LevelOneWith(TiledLevelReader::kMaxObjects);
  const Played large = PlayLevelOne(folder.Path());
  const Played shipped = PlayLevelOne(tandem::testing::SourceAssets() + "/levels");

  EXPECT_EQ(large.result.outcome, LevelSession::Outcome::Won);
  EXPECT_EQ(large.result.at.Value(), shipped.result.at.Value());
  // One object of the level per map object (the spawn points too).
  EXPECT_EQ(large.objectsBuilt, TiledLevelReader::kMaxObjects);
}

}  // namespace
}  // namespace tandem
