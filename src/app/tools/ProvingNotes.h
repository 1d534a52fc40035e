#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tandem {

/// What a level's map says about how it is proven: the simple ways of winning that are its
/// lesson, and whether it ships without a solution on purpose. Read from the map itself, so
/// the designer tools need nothing of the built content.
struct ProvingNotes {
  /// Shortcut families the level may be won by, as the map's `shortcutsAllowed` names them.
  std::vector<std::string> shortcutsAllowed;
  std::string shortcutsReason;
  /// Why the level has no solution script; empty: it must have one.
  std::string unsolved;

  /// The notes of level `number` in `levelsFolder`; none when its map cannot be read (the
  /// content load has reported that already).
  [[nodiscard]] static ProvingNotes Of(const std::filesystem::path& levelsFolder, int number);
  [[nodiscard]] bool Allows(const std::string& family) const;
};

}  // namespace tandem
