#pragma once

#include <vector>

#include "app/tools/SolutionTrace.h"
#include "levelfile/TiledMapWriter.h"

namespace tandem {

/// Writes a played run into a copy of its Tiled map as an object layer "solution", so the
/// editor shows how the level is solved.
class SolutionLayerWriter {
 public:
  /// Distance a character moves before its path gets another corner, world units; 0.1.
  static constexpr float kPathStep = 0.1f;
  /// Name of the layer added to the map.
  static constexpr const char* kLayerName = "solution";

  /// The layer's objects: each character's path up to its death, then a point per mark.
  [[nodiscard]] static std::vector<TiledLayerObject> Objects(const SolutionTrace& trace);

  /// Appends the layer to `map`; ids continue from the map's nextobjectid and nextlayerid,
  /// which are moved on.
  static void AddLayer(TiledMapWriter& map, const SolutionTrace& trace);
};

}  // namespace tandem
