#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "support/SourceTree.h"

namespace tandem::test {

inline std::filesystem::path LevelData(const std::string& relative) {
  return std::filesystem::path(tandem::testing::TestData()) / "levels" / relative;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A 10 x 6 map of 32-pixel tiles with an empty object layer: world (0, 0) is pixel (160, 96).
inline nlohmann::json SmallMap() {
  using nlohmann::json;
  return json{{"width", 10}, {"height", 6}, {"tilewidth", 32}, {"tileheight", 32}, {"nextobjectid", 7},
              {"nextlayerid", 3}, {"layers", json::array({json{{"name", "Objects"}, {"type", "objectgroup"}}})}};
}

/// A Tiled object of `kind` at pixel (x, y) on the 46 x 26 map of 32 px tiles below.
inline nlohmann::json MapObject(int id, const std::string& kind, double x, double y,
                                double width = 0, double height = 0) {
  return {{"height", height}, {"id", id},       {"name", ""}, {"rotation", 0}, {"type", kind},
          {"visible", true},  {"width", width}, {"x", x},     {"y", y}};
}

/// Tiled's pixel position of world point (x, y) on that map.
inline double PixelX(double worldX) { return (worldX + 23.0) * 32.0; }
inline double PixelY(double worldY) { return (13.0 - worldY) * 32.0; }

/// A valid 46 x 26 map of 32 px tiles: a floor (id 1) and the three spawn points (ids 2
/// to 4, on the floor), followed by `extra` objects in the same layer.
inline nlohmann::json MapWith(const nlohmann::json& extra = nlohmann::json::array()) {
  nlohmann::json objects = nlohmann::json::array();
  objects.push_back(MapObject(1, "Ground", 0, PixelY(-9), 46 * 32, 4 * 32));
  for (const auto& [id, kind, x] : {std::tuple{2, "SpawnCharacter1", -6.0},
                                    {3, "SpawnCharacter2", -4.0},
                                    {4, "SpawnDoor", 4.0}}) {
    nlohmann::json spawn = MapObject(id, kind, PixelX(x), PixelY(-8));
    spawn["point"] = true;
    objects.push_back(spawn);
  }
  for (const auto& object : extra) objects.push_back(object);
  return {{"compressionlevel", -1},
          {"height", 26},
          {"infinite", false},
          {"layers", nlohmann::json::array({nlohmann::json{{"draworder", "topdown"},
                                                           {"id", 1},
                                                           {"name", "Objects"},
                                                           {"objects", objects},
                                                           {"opacity", 1},
                                                           {"type", "objectgroup"},
                                                           {"visible", true},
                                                           {"x", 0},
                                                           {"y", 0}}})},
          {"nextlayerid", 2},
          {"nextobjectid", 100},
          {"orientation", "orthogonal"},
          {"renderorder", "right-down"},
          {"tiledversion", "1.10.2"},
          {"tileheight", 32},
          {"tilesets", nlohmann::json::array()},
          {"tilewidth", 32},
          {"type", "map"},
          {"version", "1.10"},
          {"width", 46}};
}

inline nlohmann::json Property(const std::string& name, const std::string& type,
                               const nlohmann::json& value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

}  // namespace tandem::test
