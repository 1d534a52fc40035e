/*
 * Checks how the level reader turns decorations and the terrain property of a map into settings,
 * and which problems it reports for bad ones. Each map is put together as JSON, written out as
 * text and read back through the reader, so the tests take the same path as a map's text. A good
 * map yields a level whose settings are compared; a bad one yields no level and a list of problems
 * compared as full lines. The last test covers the look that a level number gets by its page.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "levelfile/TestMaps.h"
#include "levelfile/TiledLevelReader.h"

namespace tandem {
namespace {

using nlohmann::json;
using test::MapObject;
using test::MapWith;
using test::Property;

// The second argument is the name that the reader puts into its problem lines, which is why the
// expected texts say map.tmj.
LevelReadResult Read(const json& map) { return TiledLevelReader::ReadText(map.dump(), "map.tmj"); }

std::vector<std::string> Lines(const LevelReadResult& result) {
  std::vector<std::string> lines;
  for (const auto& problem : result.problems) lines.push_back(problem.ToString());
  return lines;
}

// The id is fixed at 10 because SettingsOf searches for it and the expected problem lines quote
// it. An empty property list is left out of the object altogether, which is how a decoration
// without properties is tested.
json Decoration(const std::string& name, const json& properties, double w = 64, double h = 64) {
  json o = MapObject(10, "Decoration", 100, 100, w, h);
  o["name"] = name;
  if (!properties.empty()) o["properties"] = properties;
  return o;
}

// The reference points into the result, so the result must be kept in a variable while the
// settings are used. The fallback is static for the same reason: it has to outlive the call. A
// result without a level gives the defaults without a failure, so tests assert the level first.
const DecorationSettings& SettingsOf(const LevelReadResult& result) {
  static const DecorationSettings none;
  if (!result.level) return none;
  for (const auto& o : result.level->objects)
    if (o.id == 10) return std::get<DecorationSettings>(o.settings);
  ADD_FAILURE() << "no decoration";
  return none;
}

TEST(DecorationRead, ArtDepthAndFlipAreRead) {
  const auto result = Read(MapWith(json::array({Decoration(
      "left tree", json::array({Property("art", "string", "tree"), Property("depth", "string", "back"),
                                Property("flip", "bool", true)}))})));
  ASSERT_TRUE(result.level) << ::testing::PrintToString(Lines(result));
  const auto& s = SettingsOf(result);
  EXPECT_EQ(s.art, "tree");
  EXPECT_EQ(s.depth, DecorationDepth::Back);
  EXPECT_TRUE(s.flip);
  // The map sets no motion; Sway has to come from the tree picture itself.
  EXPECT_EQ(s.motion, AmbientMotion::Sway) << "the picture brings its own motion";
}

// Without an art property the object's name is tried as a picture. A match draws it at the middle
// depth; any other name leaves the art empty and is not an error, unlike an unknown name in the
// art property.
TEST(DecorationRead, ANameThatIsAPictureStillDrawsItAndOtherNamesDrawNothing) {
  const auto plant = Read(MapWith(json::array({Decoration("plant", json::array())})));
  ASSERT_TRUE(plant.level);
  EXPECT_EQ(SettingsOf(plant).art, "plant");
  EXPECT_EQ(SettingsOf(plant).depth, DecorationDepth::Middle);

  // Names are free: a point named for the designer's own notes is no problem.
  json note = MapObject(10, "Decoration", 100, 100);
  note["name"] = "gap to jump";
  note["point"] = true;
  const auto free = Read(MapWith(json::array({note})));
  ASSERT_TRUE(free.level) << ::testing::PrintToString(Lines(free));
  EXPECT_EQ(SettingsOf(free).art, "");
}

// The problem is the whole expected line, severity and file name included.
struct BadDecoration {
  json object;
  std::string problem;
};

class DecorationProblems : public ::testing::TestWithParam<BadDecoration> {};

// Contains lets other problems stand beside the expected one, but the level must be refused.
TEST_P(DecorationProblems, AreReportedByName) {
  const auto result = Read(MapWith(json::array({GetParam().object})));
  EXPECT_FALSE(result.level);
  EXPECT_THAT(Lines(result), ::testing::Contains(GetParam().problem));
}

// Each case breaks one thing only; the zero-sized one, for example, names a valid picture. The
// first text lists all the pictures in order, so adding or renaming a picture means changing it
// here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecorationProblems,
    ::testing::Values(
        BadDecoration{Decoration("d", json::array({Property("art", "string", "castle")})),
                      "error map.tmj: object 10 \"d\": unknown picture \"castle\"; set property art to one of plant, "
                      "bush, flowers, grass-tuft, tree, pine, mushroom, rock, fence, sign, lantern, crystal, "
                      "butterfly, firefly, cloud, vine"},
        BadDecoration{Decoration("d", json::array({Property("art", "string", "rock"),
                                                   Property("depth", "string", "behind")})),
                      "error map.tmj: object 10 \"d\": property depth is \"behind\"; it is back, middle or front"},
        BadDecoration{Decoration("d", json::array({Property("art", "string", "rock")}), 0, 0),
                      "error map.tmj: object 10 \"d\": a decoration is drawn over its rectangle; draw a rectangle at "
                      "least 0.05 units wide and high"},
        BadDecoration{Decoration("d", json::array({Property("art", "string", "rock"), Property("size", "int", 2)})),
                      "error map.tmj: object 10 \"d\": unknown property size; Decoration takes art, depth, flip, tag"}));

TEST(TerrainRead, TheMapMayChooseItsLookAndMisspellingsAreProblems) {
  json map = MapWith();
  EXPECT_FALSE(Read(map).level->terrain) << "no property: the page decides";
  map["properties"] = json::array({Property("terrain", "string", "snow")});
  // The terrain is optional, and an empty one never equals a theme, so this also proves that a
  // value was set.
  EXPECT_EQ(Read(map).level->terrain, TerrainTheme::Snow);
  map["properties"] = json::array({Property("terrain", "string", "desert")});
  const auto bad = Read(map);
  EXPECT_FALSE(bad.level);
  EXPECT_THAT(Lines(bad), ::testing::Contains(std::string(
                              "error map.tmj: property terrain is \"desert\"; it is meadow, autumn, snow or cave")));
}

// The look follows from (level - 1) / 10, wrapped after four: level 30 gives 2, Snow, and level 41
// gives 4, which wraps to 0, Meadow.
TEST(TerrainRead, EachPageOfTenHasItsOwnLook) {
  EXPECT_EQ(PageTerrain(1), TerrainTheme::Meadow);
  EXPECT_EQ(PageTerrain(10), TerrainTheme::Meadow);
  EXPECT_EQ(PageTerrain(11), TerrainTheme::Autumn);
  EXPECT_EQ(PageTerrain(30), TerrainTheme::Snow);
  EXPECT_EQ(PageTerrain(31), TerrainTheme::Cave);
  EXPECT_EQ(PageTerrain(40), TerrainTheme::Cave);
  EXPECT_EQ(PageTerrain(41), TerrainTheme::Meadow) << "past the last page the looks start again";
}

}  // namespace
}  // namespace tandem
