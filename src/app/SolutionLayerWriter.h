#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/SolutionTrace.h"

namespace tandem {

/// Writes a played run into a copy of its Tiled map as an object layer "solution", so the
/// editor shows how the level is solved.
class SolutionLayerWriter {
 public:
  /// Distance a character moves before its path gets another corner, world units; 0.1.
  static constexpr float kPathStep = 0.1f;
  /// Name of the layer added to the map.
  static constexpr const char* kLayerName = "solution";

  /// Appends the layer to `map` (a parsed Tiled map with orthogonal square tiles); ids
  /// continue from the map's nextobjectid and nextlayerid, which are moved on.
  static void AddLayer(nlohmann::json& map, const SolutionTrace& trace);
};

}  // namespace tandem
