#pragma once

#include <string>
#include <vector>

#include "app/scripts/InputScript.h"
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

}  // namespace tandem
