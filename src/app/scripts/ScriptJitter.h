#pragma once

#include <cstdint>

#include "app/scripts/InputScript.h"
#include "platform/Seconds.h"

namespace tandem {

/// Moves every event of an input script by a random amount, the way a human's timing
/// wanders, to prove a solution does not hang on one exact frame.
class ScriptJitter {
 public:
  /// Each event moves by an amount drawn uniformly from [-spread, +spread]; the same
  /// seed always gives the same script. Times stay at 0 or later, and the events of each
  /// control keep their order (the arrows count as one control, as they share the
  /// release), so a release never comes before its own press.
  [[nodiscard]] static InputScript Apply(const InputScript& script, platform::Seconds spread, std::uint64_t seed);
  /// Every event `late` later: a player who starts a moment after the level appears.
  [[nodiscard]] static InputScript Delay(const InputScript& script, platform::Seconds late);
};

}  // namespace tandem
