/*
 * Places a script's input events along a recorded run and writes that run into a parsed Tiled map
 * as json. AddInputs reads the samples, so they must be complete before it is called, and it
 * appends its marks behind those already there. AddLayer then turns the samples into two paths and
 * the marks into points, numbering them in one sequence. MapPixels converts each position from
 * world units to the map's pixels on the way.
 */
#include "app/SolutionTrace.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace tandem {
namespace {

using nlohmann::json;
using platform::Vector2;

std::string Seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", t);
  return text;
}

/// World units to the map's pixels: the map's middle is the world's origin, y points down.
class MapPixels {
 public:
  // at() throws when a key is missing, so a map without its size fails here before anything is
  // added to it. The tile width serves both axes, which is why tiles must be square.
  explicit MapPixels(const json& map)
      : tile_(map.at("tilewidth").get<double>()),
        halfWidth_(map.at("width").get<double>() / 2.0),
        halfHeight_(map.at("height").get<double>() / 2.0) {}
  [[nodiscard]] double X(Vector2 at) const { return (static_cast<double>(at.x) + halfWidth_) * tile_; }
  // The subtraction flips the axis: in a map 10 tiles high with 16 pixel tiles, y = 2 becomes (5 -
  // 2) * 16 = 48.
  [[nodiscard]] double Y(Vector2 at) const { return (halfHeight_ - static_cast<double>(at.y)) * tile_; }

 private:
  double tile_;
  double halfWidth_;
  double halfHeight_;
};

json Property(const std::string& name, const std::string& type, json value) {
  // Each inner pair starts with a string, so the json library builds an object from the list and
  // not an array.
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

json Path(int id, int character, const SolutionTrace& trace, const MapPixels& px) {
  std::vector<Vector2> corners;
  for (const auto& sample : trace.samples) {
    if (!sample.alive[character]) break;
    const Vector2 at = sample.at[character];
    if (corners.empty()) {
      corners.push_back(at);
      continue;
    }
    const Vector2 last = corners.back();
    if (std::hypot(at.x - last.x, at.y - last.y) >= SolutionLayerWriter::kPathStep) corners.push_back(at);
  }
  // There is no corner when the trace has no samples or the character is dead in the first one;
  // the object then sits at the default position with an empty polyline.
  const Vector2 start = corners.empty() ? Vector2{} : corners.front();
  json points = json::array();
  // Polyline points are relative to the object's own x and y, so the first is always (0, 0).
  for (const Vector2 c : corners) points.push_back({{"x", px.X(c) - px.X(start)}, {"y", px.Y(c) - px.Y(start)}});
  if (points.size() == 1) points.push_back(points.front());  // Tiled draws a polyline of two points at least
  return {{"id", id},       {"name", "character " + std::to_string(character + 1)},
          {"type", "Path"}, {"x", px.X(start)},
          {"y", px.Y(start)}, {"width", 0},
          {"height", 0},    {"rotation", 0},
          {"visible", true}, {"polyline", std::move(points)}};
}

json Point(int id, const SolutionTrace::Mark& mark, const MapPixels& px) {
  std::string type, name;
  json properties = json::array();
  switch (mark.kind) {
    case SolutionTrace::MarkKind::Input: {
      type = "Input";
      name = Seconds(mark.time) + " " + mark.what;
      const auto space = mark.what.find(' ');
      properties.push_back(Property("button", "string", mark.what.substr(0, space)));
      properties.push_back(Property("action", "string", space == std::string::npos ? "" : mark.what.substr(space + 1)));
      break;
    }
    case SolutionTrace::MarkKind::Death:
      type = "Death";
      name = mark.what + " died at " + Seconds(mark.time) + " s";
      break;
    case SolutionTrace::MarkKind::Win:
      type = "Win";
      name = "won: door opened at " + Seconds(mark.time) + " s";
      break;
  }
  properties.push_back(Property("time", "float", std::round(mark.time * 100.0) / 100.0));
  return {{"id", id},         {"name", name}, {"type", type},         {"point", true},
          {"x", px.X(mark.at)}, {"y", px.Y(mark.at)}, {"width", 0},   {"height", 0},
          {"rotation", 0},    {"visible", true}, {"properties", std::move(properties)}};
}

}  // namespace

// Marks are appended in script order and not sorted by time against the deaths and wins already in
// the list.
void SolutionTrace::AddInputs(const InputScript& script) {
  for (const auto& event : script.Events()) {
    const double time = event.time.Value();
    Mark mark{MarkKind::Input, time, {}, std::string(InputScript::ButtonName(event.button)) +
                                             (event.action == InputScript::Action::Press ? " press" : " release")};
    // The first step at or after the event: that is when the press takes hold.
    for (const auto& sample : samples) {
      // Follows character 1 while it lives or when both are dead, otherwise character 2. Setting
      // the place before the time test leaves an event later than the last sample at that sample's
      // position.
      mark.at = sample.alive[0] || !sample.alive[1] ? sample.at[0] : sample.at[1];
      // The small tolerance keeps rounding from pushing an event to the next step when its time
      // and the sample's are meant to be equal.
      if (sample.time + 1e-9 >= time) break;
    }
    marks.push_back(std::move(mark));
  }
}

void SolutionLayerWriter::AddLayer(json& map, const SolutionTrace& trace) {
  const MapPixels px(map);
  int nextId = map.value("nextobjectid", 1);
  json objects = json::array();
  // With nextobjectid 12 and three marks, the paths get 12 and 13, the marks 14 to 16, and 17 is
  // written back below.
  for (int character = 0; character < 2; ++character) objects.push_back(Path(nextId++, character, trace, px));
  for (const auto& mark : trace.marks) objects.push_back(Point(nextId++, mark, px));
  const int layerId = map.value("nextlayerid", 1);
  map["layers"].push_back({{"draworder", "topdown"},
                           {"id", layerId},
                           {"name", kLayerName},
                           {"objects", std::move(objects)},
                           {"opacity", 1},
                           {"type", "objectgroup"},
                           {"visible", true},
                           {"x", 0},
                           {"y", 0}});
  map["nextobjectid"] = nextId;
  map["nextlayerid"] = layerId + 1;
}

}  // namespace tandem
