#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "levelfile/LevelDescription.h"
#include "levelfile/LevelProblem.h"
#include "platform/storage/FileRule.h"

namespace tandem {

/// What reading one map gave: a description only when there was no problem at all.
struct LevelReadResult {
  std::optional<LevelDescription> level;
  /// In the order found: map structure, then objects in file order, then spawn points
  /// and the obstacle list.
  std::vector<LevelProblem> problems;
};

/// Reads a level map in Tiled's JSON format (.tmj) into a checked LevelDescription.
/// Never throws and never passes a problem on: whatever Box2D or the level build could
/// not take is reported instead. docs/levels.md tells level designers the rules.
class TiledLevelReader {
 public:
  /// Largest distance of any position from the middle of the map; world units; 1000.
  static constexpr double kMaxCoordinate = 1000.0;
  /// Largest width or height of an object; world units; 1000.
  static constexpr double kMaxSize = 1000.0;
  /// Largest map width or height; tiles; 2000.
  static constexpr int kMaxMapTiles = 2000;
  /// Largest rotation or turn; degrees; 3600.
  static constexpr double kMaxDegrees = 3600.0;
  /// Largest duration or delay; seconds (per unit or degree for durations); 1000.
  static constexpr double kMaxSeconds = 1000.0;
  /// Largest map file; bytes; 16 MiB (the file rule's size for a level file).
  static constexpr std::uintmax_t kMaxFileBytes = platform::FileRule::MaxBytes(platform::FileKind::Level);
  /// Deepest nesting of group layers; 32.
  static constexpr int kMaxGroupDepth = 32;
  /// Deepest nesting of JSON arrays and objects; 128. Groups at kMaxGroupDepth need about 70.
  static constexpr int kMaxJsonDepth = 128;
  /// Most objects in all object layers of a map together; 1000.
  static constexpr std::size_t kMaxObjects = 1000;

  /// Reads the map at `path`; problems name the file without its folders.
  [[nodiscard]] static LevelReadResult ReadFile(const std::filesystem::path& path);

  /// Reads map text `text`; problems name `fileName`.
  [[nodiscard]] static LevelReadResult ReadText(std::string_view text, std::string_view fileName);
};

}  // namespace tandem
