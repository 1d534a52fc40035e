/*
 * Edits a Tiled map as a JSON tree, so keys this code doesn't know pass through to the output.
 * Parse builds the tree and checks the fields that AddObjectLayer later reads without checks of
 * its own, which is why the constructor is private. AddObjectLayer turns world positions into
 * pixels, appends one layer and moves the id counters on, so repeated calls continue from each
 * other. Text can be taken at any point and shows the layers added so far.
 */
#include "levelfile/TiledMapWriter.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace tandem {

using nlohmann::json;
using platform::Vector2;

struct TiledMapWriter::Map {
  json root;
};

namespace {

bool IsWhole(const json& map, const char* key) {
  const auto found = map.find(key);
  return found != map.end() && found->is_number_integer();
}

// A missing key passes because AddObjectLayer then starts from 1. A key that is present but holds
// text or null must fail here, or the typed read in AddObjectLayer would throw.
bool WholeIfGiven(const json& map, const char* key) { return !map.contains(key) || IsWhole(map, key); }

/// World units to the map's pixels: the map's middle is the world's origin, y points down.
class MapPixels {
 public:
  // Throws if a key is missing or not a number, so it needs a map that has passed Parse.
  explicit MapPixels(const json& map)
      : tile_(map.at("tilewidth").get<double>()),
        halfWidth_(map.at("width").get<double>() / 2.0),
        halfHeight_(map.at("height").get<double>() / 2.0) {}
  [[nodiscard]] double X(Vector2 at) const { return (static_cast<double>(at.x) + halfWidth_) * tile_; }
  // On a map 20 wide and 10 high with 32-pixel tiles, world (1, 2) becomes x = (1 + 10) * 32 = 352
  // and y = (5 - 2) * 32 = 96.
  [[nodiscard]] double Y(Vector2 at) const { return (halfHeight_ - static_cast<double>(at.y)) * tile_; }

 private:
  double tile_;
  double halfWidth_;
  double halfHeight_;
};

json PropertyJson(const TiledLayerObject::Property& property) {
  if (const auto* text = std::get_if<std::string>(&property.value)) {
    return {{"name", property.name}, {"type", "string"}, {"value", *text}};
  }
  return {{"name", property.name}, {"type", "float"}, {"value", std::get<double>(property.value)}};
}

json ObjectJson(int id, const TiledLayerObject& object, const MapPixels& px) {
  json o{{"id", id}, {"name", object.name}, {"type", object.type}, {"width", 0},
         {"height", 0}, {"rotation", 0}, {"visible", true}};
  if (object.shape == TiledLayerObject::Shape::Polyline) {
    // An empty polyline has no first corner, so it stands at the world's origin with an empty
    // point list.
    const Vector2 start = object.polyline.empty() ? Vector2{} : object.polyline.front();
    json points = json::array();
    for (const Vector2 c : object.polyline) {
      // Points are stored relative to the object's own position, so the first is (0, 0).
      points.push_back({{"x", px.X(c) - px.X(start)}, {"y", px.Y(c) - px.Y(start)}});
    }
    if (points.size() == 1) points.push_back(points.front());  // Tiled draws a polyline of two points at least
    o["x"] = px.X(start);
    o["y"] = px.Y(start);
    o["polyline"] = std::move(points);
  } else {
    o["point"] = true;
    o["x"] = px.X(object.at);
    o["y"] = px.Y(object.at);
  }
  if (!object.properties.empty()) {
    json properties = json::array();
    for (const auto& property : object.properties) properties.push_back(PropertyJson(property));
    o["properties"] = std::move(properties);
  }
  return o;
}

}  // namespace

// Defined here, like the moves and the destructor, because unique_ptr can delete a Map only where
// the struct is complete.
TiledMapWriter::TiledMapWriter(std::unique_ptr<Map> map) : map_(std::move(map)) {}
TiledMapWriter::TiledMapWriter(TiledMapWriter&&) noexcept = default;
TiledMapWriter& TiledMapWriter::operator=(TiledMapWriter&&) noexcept = default;
TiledMapWriter::~TiledMapWriter() = default;

std::optional<TiledMapWriter> TiledMapWriter::Parse(std::string_view text) {
  auto map = std::make_unique<Map>();
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // check rejects.
  map->root = json::parse(text.begin(), text.end(), nullptr, false);
  const json& root = map->root;
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  for (const char* key : {"tilewidth", "width", "height"}) {
    if (!IsWhole(root, key)) return std::nullopt;
  }
  if (!root.contains("layers") || !root.at("layers").is_array()) return std::nullopt;
  if (!WholeIfGiven(root, "nextobjectid") || !WholeIfGiven(root, "nextlayerid")) return std::nullopt;
  return TiledMapWriter(std::move(map));
}

void TiledMapWriter::AddObjectLayer(std::string_view name, const std::vector<TiledLayerObject>& objects) {
  json& map = map_->root;
  const MapPixels px(map);
  // Three objects on a map whose nextobjectid is 7 get ids 7, 8 and 9, and 10 is stored back
  // below.
  int nextId = map.value("nextobjectid", 1);
  json list = json::array();
  for (const TiledLayerObject& object : objects) list.push_back(ObjectJson(nextId++, object, px));
  const int layerId = map.value("nextlayerid", 1);
  map["layers"].push_back({{"draworder", "topdown"},
                           {"id", layerId},
                           {"name", std::string(name)},
                           {"objects", std::move(list)},
                           {"opacity", 1},
                           {"type", "objectgroup"},
                           {"visible", true},
                           {"x", 0},
                           {"y", 0}});
  map["nextobjectid"] = nextId;
  map["nextlayerid"] = layerId + 1;
}

// The json type sorts object keys by name, so their order can differ from the parsed text. Strings
// must be valid UTF-8, or dump throws.
std::string TiledMapWriter::Text() const { return map_->root.dump(1); }

}  // namespace tandem
