/*
 * Turns a played run into Tiled objects: two polylines thinned from the physics samples, then one
 * point object per mark. Objects keeps that order, and AddLayer hands the list to the map under
 * kLayerName. The trace is only read, so marks must already be in it when Objects runs.
 */
#include "app/tools/SolutionLayerWriter.h"

#include <cmath>
#include <cstdio>

namespace tandem {
namespace {

using platform::Vector2;

std::string Seconds(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", t);
  return text;
}

TiledLayerObject Path(int character, const SolutionTrace& trace) {
  TiledLayerObject path;
  path.shape = TiledLayerObject::Shape::Polyline;
  path.type = "Path";
  path.name = "character " + std::to_string(character + 1);
  std::vector<Vector2>& corners = path.polyline;
  for (const auto& sample : trace.samples) {
    // The path ends at the first sample where the character is dead, so a character dead from the
    // start gives an object with no corners.
    if (!sample.alive[character]) break;
    const Vector2 at = sample.at[character];
    if (corners.empty()) {
      corners.push_back(at);
      continue;
    }
    // Distance is taken from the last kept corner, not the last sample, so slow movement adds up:
    // steps of 0.04 give a corner at 0.12.
    const Vector2 last = corners.back();
    if (std::hypot(at.x - last.x, at.y - last.y) >= SolutionLayerWriter::kPathStep) corners.push_back(at);
  }
  return path;
}

TiledLayerObject Point(const SolutionTrace::Mark& mark) {
  TiledLayerObject point;
  point.at = mark.at;
  switch (mark.kind) {
    case SolutionTrace::MarkKind::Input: {
      point.type = "Input";
      point.name = Seconds(mark.time) + " " + mark.what;
      const auto space = mark.what.find(' ');
      point.properties.push_back({"button", mark.what.substr(0, space)});
      // "right press" splits into "right" and "press"; without a space the button takes the whole
      // text and the action stays empty.
      point.properties.push_back({"action", space == std::string::npos ? "" : mark.what.substr(space + 1)});
      break;
    }
    case SolutionTrace::MarkKind::Death:
      point.type = "Death";
      point.name = mark.what + " died at " + Seconds(mark.time) + " s";
      break;
    case SolutionTrace::MarkKind::Win:
      point.type = "Win";
      point.name = "won: door opened at " + Seconds(mark.time) + " s";
      break;
  }
  point.properties.push_back({"time", std::round(mark.time * 100.0) / 100.0});
  return point;
}

}  // namespace

std::vector<TiledLayerObject> SolutionLayerWriter::Objects(const SolutionTrace& trace) {
  std::vector<TiledLayerObject> objects;
  for (int character = 0; character < 2; ++character) objects.push_back(Path(character, trace));
  for (const auto& mark : trace.marks) objects.push_back(Point(mark));
  return objects;
}

void SolutionLayerWriter::AddLayer(TiledMapWriter& map, const SolutionTrace& trace) {
  map.AddObjectLayer(kLayerName, Objects(trace));
}

}  // namespace tandem
