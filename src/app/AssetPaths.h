#pragma once

#include <filesystem>

namespace tandem {

/// Where the game's data lives: the assets folder (art, levels, solutions).
class AssetPaths {
 public:
  /// TANDEM_ASSETS if set, else an "assets" folder next to or above the executable, else
  /// that of the source tree named in the build folder's source-tree.txt, else "assets".
  [[nodiscard]] static std::filesystem::path Root();
  [[nodiscard]] static std::filesystem::path Levels() { return Root() / "levels"; }
  [[nodiscard]] static std::filesystem::path Art() { return Root() / "art"; }
  [[nodiscard]] static std::filesystem::path Solutions() { return Root() / "solutions"; }
};

}  // namespace tandem
