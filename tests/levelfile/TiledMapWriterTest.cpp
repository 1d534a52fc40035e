/*
 * Checks the map writer on JSON built from SmallMap(). One test feeds Parse broken variants of
 * that map and expects it to refuse each. The other parses a good map, appends a layer of two
 * objects with AddObjectLayer, then parses Text() again and compares ids, pixel positions and
 * properties.
 */
#include "levelfile/TiledMapWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "levelfile/TestMaps.h"

namespace tandem {
namespace {

using nlohmann::json;

using test::SmallMap;

TEST(TiledMapWriter, RefusesWhatItCannotWriteInto) {
  const auto without = [](const char* key) {
    json map = SmallMap();
    map.erase(key);
    return map.dump();
  };
  const auto with = [](const char* key, const json& value) {
    json map = SmallMap();
    map[key] = value;
    return map.dump();
  };
  // The cases cover text cut off midway, a root that is not an object, missing keys, and keys
  // whose value has the wrong type, such as a height of "6" in quotes.
  for (const std::string& text : {std::string("{\"width\": 10"), std::string("[1, 2]"), std::string(""),
                                  without("tilewidth"), without("width"), without("layers"),
                                  with("height", "6"), with("layers", json::object()), with("nextobjectid", 1.5),
                                  with("nextlayerid", "3")}) {
    EXPECT_FALSE(TiledMapWriter::Parse(text)) << text;
  }
  // A missing nextobjectid is accepted, while one that is present but not whole, the 1.5 above, is
  // refused.
  EXPECT_TRUE(TiledMapWriter::Parse(without("nextobjectid")));
}

TEST(TiledMapWriter, AppendsALayerKeepingTheMapAndMovingTheIdsOn) {
  auto writer = TiledMapWriter::Parse(SmallMap().dump());
  ASSERT_TRUE(writer);
  TiledLayerObject point;
  point.type = "Win";
  point.name = "here";
  point.at = {1.0f, 1.0f};
  point.properties = {{"time", 1.5}, {"button", std::string("jump")}};
  TiledLayerObject line;
  line.shape = TiledLayerObject::Shape::Polyline;
  line.polyline = {{0.0f, 0.0f}};
  writer->AddObjectLayer("notes", {point, line});
  // Tiled's own layout: one space per level.
  EXPECT_NE(writer->Text().find("\n \"height\": 6"), std::string::npos);

  const json map = json::parse(writer->Text());
  EXPECT_EQ(map.at("layers").size(), 2u);
  EXPECT_EQ(map.at("layers")[0].at("name"), "Objects");
  const json& layer = map.at("layers")[1];
  EXPECT_EQ(layer.at("name"), "notes");
  EXPECT_EQ(layer.at("id"), 3);
  EXPECT_EQ(layer.at("type"), "objectgroup");
  EXPECT_EQ(map.at("nextlayerid"), 4);
  // The two new objects take ids 7 and 8, so the next free one is 9.
  EXPECT_EQ(map.at("nextobjectid"), 9);
  const json& written = layer.at("objects")[0];
  EXPECT_EQ(written.at("id"), 7);
  EXPECT_TRUE(written.at("point").get<bool>());
  // Both coordinates went in as 1.0 but come out different, so swapped axes would show here.
  EXPECT_DOUBLE_EQ(written.at("x").get<double>(), 192.0);
  EXPECT_DOUBLE_EQ(written.at("y").get<double>(), 64.0);  // y grows downwards
  EXPECT_EQ(written.at("properties")[0], json({{"name", "time"}, {"type", "float"}, {"value", 1.5}}));
  EXPECT_EQ(written.at("properties")[1], json({{"name", "button"}, {"type", "string"}, {"value", "jump"}}));
  // One corner is not a line Tiled can draw; it gets two.
  EXPECT_EQ(layer.at("objects")[1].at("polyline").size(), 2u);
  // Without properties the key is left out altogether, not written as an empty array.
  EXPECT_FALSE(layer.at("objects")[1].contains("properties"));
}

}  // namespace
}  // namespace tandem
