/*
 * Converts ground themes to and from their names through one table in enumerator order.
 */
#include "levelfile/TerrainTheme.h"

#include <array>

namespace tandem {
namespace {

constexpr std::array<std::string_view, kTerrainThemeCount> kNames{"meadow", "autumn", "snow", "cave"};

}  // namespace

std::string_view TerrainName(TerrainTheme theme) { return kNames[static_cast<std::size_t>(theme)]; }

std::optional<TerrainTheme> ParseTerrain(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<TerrainTheme>(i);
  }
  return std::nullopt;
}

// Levels 1 to 10 give theme 0 and 11 to 20 theme 1; level 41 wraps round: 40 / 10 = 4, 4 % 4 = 0.
TerrainTheme PageTerrain(int number) {
  return static_cast<TerrainTheme>(((number - 1) / 10) % kTerrainThemeCount);
}

}  // namespace tandem
