/*
 * Writes solution traces into a small Tiled map as an extra layer and checks the JSON that
 * results. Each test builds a trace from timed samples of both characters, passes it with the map
 * through AddLayer, and then looks at the last layer. That layer holds one path per character
 * first, followed by points for inputs and other marks.
 */
#include "app/tools/SolutionLayerWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "levelfile/TestMaps.h"

namespace tandem {
namespace {

using nlohmann::json;

using test::SmallMap;

// Only the second character's alive flag can be set; the first keeps the default, which counts as
// alive.
SolutionTrace::Sample At(double t, platform::Vector2 a, platform::Vector2 b, bool bAlive = true) {
  SolutionTrace::Sample s;
  s.time = t;
  s.at[0] = a;
  s.at[1] = b;
  s.alive[1] = bAlive;
  return s;
}

// The result points into `map`, so fetch it after AddLayer, which replaces the whole document.
const json& Layer(const json& map) { return map.at("layers").back(); }

// `map` with the trace's layer added, read back.
void AddLayer(json& map, const SolutionTrace& trace) {
  // Going through text both ways means the tests see what a saved map would hold. A failed parse
  // leaves only this helper, and the calling test goes on with its map unchanged.
  auto writer = TiledMapWriter::Parse(map.dump());
  ASSERT_TRUE(writer);
  SolutionLayerWriter::AddLayer(*writer, trace);
  map = json::parse(writer->Text());
}

TEST(SolutionLayer, PathsAreInMapPixelsRelativeToTheirStartAndSkipTinyMoves) {
  SolutionTrace trace;
  // One world unit is 32 map pixels, and world (0, 0) lies at pixel (160, 96). The first
  // character's last place, (1, -1), therefore ends up 32 pixels right of and 32 below its start.
  trace.samples = {At(0.02, {0, 0}, {1, 1}), At(0.04, {0.05f, 0}, {1, 1}), At(0.06, {1, -1}, {1, 1})};
  json map = SmallMap();
  AddLayer(map, trace);

  const json& layer = Layer(map);
  EXPECT_EQ(layer.at("name"), "solution");
  EXPECT_EQ(layer.at("id"), 3);
  EXPECT_EQ(map.at("nextlayerid"), 4);
  const json& path = layer.at("objects").at(0);
  EXPECT_EQ(path.at("id"), 7);
  EXPECT_EQ(path.at("name"), "character 1");
  EXPECT_DOUBLE_EQ(path.at("x").get<double>(), 160.0);
  EXPECT_DOUBLE_EQ(path.at("y").get<double>(), 96.0);
  // The 0.05-unit step is under the path step and leaves no corner; y grows downwards.
  ASSERT_EQ(path.at("polyline").size(), 2u);
  EXPECT_DOUBLE_EQ(path.at("polyline")[1].at("x").get<double>(), 32.0);
  EXPECT_DOUBLE_EQ(path.at("polyline")[1].at("y").get<double>(), 32.0);
  // A character that never moves still gets a drawable line of two points.
  EXPECT_EQ(layer.at("objects").at(1).at("polyline").size(), 2u);
  // The two paths took object ids 7 and 8, so the map's counter must move on to 9, or objects
  // added later would share an id.
  EXPECT_EQ(map.at("nextobjectid"), 9);
}

TEST(SolutionLayer, APathEndsWhereItsCharacterDied) {
  SolutionTrace trace;
  // The second character is alive in the first two samples only, so its path has two points. Its
  // later places, x = 2 and x = 5, must not appear, while the first character keeps all four
  // points.
  trace.samples = {At(0.02, {0, 0}, {0, 0}), At(0.04, {1, 0}, {1, 0}), At(0.06, {2, 0}, {2, 0}, false),
                   At(0.08, {3, 0}, {5, 0}, false)};
  json map = SmallMap();
  AddLayer(map, trace);
  EXPECT_EQ(Layer(map).at("objects").at(0).at("polyline").size(), 4u);
  EXPECT_EQ(Layer(map).at("objects").at(1).at("polyline").size(), 2u);
}

TEST(SolutionLayer, InputsSitWhereTheyTakeHoldAndMarksCarryTheirTime) {
  std::string error;
  const auto script = InputScript::Parse("0.03 right press\n0.30 jump release\n", "s.txt", error);
  ASSERT_TRUE(script) << error;
  SolutionTrace trace;
  // The press at 0.03 s falls between two steps and belongs to the later one, where x = 1: 160 +
  // 32 = 192. The release at 0.30 s is past the last step, so it stays at x = 2, pixel 224.
  trace.samples = {At(0.02, {0, 0}, {0, 0}), At(0.04, {1, 0}, {0, 0}), At(0.06, {2, 0}, {0, 0})};
  trace.AddInputs(*script);
  trace.marks.push_back({SolutionTrace::MarkKind::Death, 0.055, {2, 0}, "character 2"});
  json map = SmallMap();
  AddLayer(map, trace);

  const json& objects = Layer(map).at("objects");
  // Two paths, two inputs and one death, in that order; the indexes below rely on it.
  ASSERT_EQ(objects.size(), 5u);
  const json& press = objects.at(2);
  EXPECT_EQ(press.at("type"), "Input");
  EXPECT_EQ(press.at("name"), "0.03 right press");
  EXPECT_TRUE(press.at("point").get<bool>());
  EXPECT_DOUBLE_EQ(press.at("x").get<double>(), 192.0);  // the step at 0.04 s
  EXPECT_EQ(press.at("properties").at(0).at("value"), "right");
  EXPECT_EQ(press.at("properties").at(1).at("value"), "press");
  // An input after the last step stays at the last place seen.
  EXPECT_DOUBLE_EQ(objects.at(3).at("x").get<double>(), 224.0);
  const json& death = objects.at(4);
  EXPECT_EQ(death.at("type"), "Death");
  // The mark's time of 0.055 s appears as 0.06 in both the name and the property, so the two
  // agree.
  EXPECT_EQ(death.at("name"), "character 2 died at 0.06 s");
  EXPECT_DOUBLE_EQ(death.at("properties").at(0).at("value").get<double>(), 0.06);
}

}  // namespace
}  // namespace tandem
