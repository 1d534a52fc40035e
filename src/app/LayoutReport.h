#pragma once

#include <string>

namespace tandem {

namespace platform {
class Runtime;
}

/// Where a frame put the things a player must see, in screen pixels (top-left origin,
/// [x, y, width, height]): the level's frame, the door, both characters, every shown
/// button by "Panel/Button" and the level's ground blocks. Checks compare these against
/// the screen and each other; the game itself never reads them.
class LayoutReport {
 public:
  /// The report of the runtime's current frame as JSON.
  [[nodiscard]] static std::string Describe(platform::Runtime& runtime);
  /// Writes Describe to `path`; false with a message for a person in `error`.
  static bool Write(platform::Runtime& runtime, const std::string& path, std::string& error);
};

}  // namespace tandem
