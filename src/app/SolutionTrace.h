#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/InputScript.h"
#include "platform/Vector2.h"

namespace tandem {

/// What one played run of a level did, in world units and game seconds since the build:
/// where both characters were at each physics step, and what happened on the way.
struct SolutionTrace {
  struct Sample {
    double time = 0.0;
    platform::Vector2 at[2];
    bool alive[2] = {true, true};
  };
  enum class MarkKind { Input, Death, Win };
  struct Mark {
    MarkKind kind = MarkKind::Input;
    double time = 0.0;
    platform::Vector2 at;
    /// Input: the button and action ("right press"); Death: "character 1".
    std::string what;
  };

  std::vector<Sample> samples;
  std::vector<Mark> marks;

  /// Adds a point per script event, placed where the first living character was then.
  void AddInputs(const InputScript& script);
};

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
