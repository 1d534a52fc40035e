/*
 * Holds the Tiled project file and the C++ level schema to each other, so that the editor offers
 * what the level reader accepts. Each test parses the project afresh and looks entries up in its
 * propertyTypes array. Object classes are matched against the kinds, enum values against the names
 * the code knows, and class members against each kind's properties. Most comparisons go through
 * sets, so order in the file does not matter. One test instead builds a small map for each class
 * and runs it through the reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "levelfile/DecorationArt.h"
#include "levelfile/LevelObjectKind.h"
#include "levelfile/TerrainTheme.h"
#include "levelfile/TiledLevelReader.h"
#include "support/SourceTree.h"

namespace tandem {
namespace {

using nlohmann::json;

// If the file cannot be opened, the stream yields nothing and json::parse throws, so the calling
// test fails at once.
json Project() {
  std::ifstream in(std::filesystem::path(tandem::testing::SourceAssets()) / "levels" / "tandem.tiled-project");
  return json::parse(in);
}

// The result points into the given project, which must outlive it; a name that is not found gives
// nullptr.
const json* Type(const json& project, const std::string& name) {
  for (const json& t : project.at("propertyTypes"))
    if (t.at("name") == name) return &t;
  return nullptr;
}

std::set<std::string> Values(const json& enumType) {
  return enumType.at("values").get<std::set<std::string>>();
}

TEST(TiledProject, OffersEveryKindAsAnObjectClassAndNothingElse) {
  const json project = Project();
  std::set<std::string> kinds, classes;
  // Counting up to Decoration needs it to be the last kind and the values to have no gaps. A kind
  // placed after it would be left out here, and its class would then break the comparison.
  for (int k = 0; k <= static_cast<int>(LevelObjectKind::Decoration); ++k)
    kinds.insert(std::string(KindName(static_cast<LevelObjectKind>(k))));
  for (const json& t : project.at("propertyTypes"))
    if (t.at("type") == "class" && t.at("useAs").at(0) == "object") classes.insert(t.at("name"));
  EXPECT_EQ(classes, kinds);
}

TEST(TiledProject, EnumsListWhatTheReaderTakes) {
  const json project = Project();
  std::set<std::string> arts, terrains;
  for (const DecorationArt& a : DecorationArts()) arts.insert(std::string(a.name));
  for (int t = 0; t < kTerrainThemeCount; ++t) terrains.insert(std::string(TerrainName(static_cast<TerrainTheme>(t))));
  // The lookups are asserted first because the lines below dereference them.
  ASSERT_NE(Type(project, "DecorationArt"), nullptr);
  ASSERT_NE(Type(project, "Terrain"), nullptr);
  ASSERT_NE(Type(project, "DecorationDepth"), nullptr);
  EXPECT_EQ(Values(*Type(project, "DecorationArt")), arts);
  EXPECT_EQ(Values(*Type(project, "Terrain")), terrains);
  // This goes one way only: each listed depth must parse, but a depth the project lacks goes
  // unnoticed.
  for (const std::string& depth : Values(*Type(project, "DecorationDepth"))) EXPECT_TRUE(ParseDepth(depth)) << depth;
}

// A member the reader does not know would be saved into maps and then refused by the check.
TEST(TiledProject, EveryClassMemberIsAPropertyItsKindTakes) {
  const json project = Project();
  for (const json& t : project.at("propertyTypes")) {
    if (t.at("type") != "class" || t.at("useAs").at(0) != "object") continue;
    json object{{"id", 1}, {"type", t.at("name")}, {"x", 64}, {"y", 64}, {"width", 32}, {"height", 32}};
    json properties = json::array();
    for (const json& m : t.at("members")) {
      json value = m.at("value");
      if (m.at("type") == "object") value = 1;  // itself: a position or hole exit that exists
      properties.push_back({{"name", m.at("name")}, {"type", m.at("type")}, {"value", value}});
    }
    object["properties"] = properties;
    const json map{{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", 46},
                   {"height", 26}, {"tilewidth", 32}, {"tileheight", 32},
                   {"layers", json::array({json{{"type", "objectgroup"}, {"name", "o"}, {"objects", {object}}}})}};
    // Only unknown properties count here. The bare map may raise other problems, and those are
    // ignored.
    const auto result = TiledLevelReader::ReadText(map.dump(), "map.tmj");
    for (const auto& problem : result.problems)
      EXPECT_EQ(problem.ToString().find("unknown property"), std::string::npos) << problem.ToString();
  }
}

// The editor offers a kind's properties as its class members; one it lacks must be typed in
// by hand, and with the wrong type the check refuses it.
TEST(TiledProject, EveryPropertyAKindTakesIsAClassMemberOfItsType) {
  const json project = Project();
  // A failed ASSERT leaves only this call of the lambda, so the remaining kinds are still
  // compared.
  ForEachKind([&project]<class Kind>(Kind) {
    const json* type = Type(project, std::string(Kind::kTraits.name));
    ASSERT_NE(type, nullptr) << Kind::kTraits.name;
    std::set<std::pair<std::string, std::string>> members, schema;
    for (const json& m : type->at("members")) members.insert({m.at("name").get<std::string>(), m.at("type").get<std::string>()});
    for (const auto& p : Kind::kProperties) schema.insert({std::string(p.name), std::string(TiledTypeName(TiledTypeOf(p)))});
    EXPECT_EQ(members, schema) << Kind::kTraits.name;
  });
}

}  // namespace
}  // namespace tandem
