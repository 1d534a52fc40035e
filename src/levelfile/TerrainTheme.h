#pragma once

#include <optional>
#include <string_view>

namespace tandem {

/// The look of a level's ground: grass, earth and stones of one place.
enum class TerrainTheme { Meadow, Autumn, Snow, Cave };

/// Number of themes; one per page of ten levels.
inline constexpr int kTerrainThemeCount = 4;

/// "meadow", "autumn", "snow" or "cave", as the map property `terrain` spells it and as
/// the art files are named (terrain-meadow-top.svg, ...).
[[nodiscard]] std::string_view TerrainName(TerrainTheme theme);
[[nodiscard]] std::optional<TerrainTheme> ParseTerrain(std::string_view name);
/// The theme of the page of ten levels that holds level `number` (1-based).
[[nodiscard]] TerrainTheme PageTerrain(int number);

}  // namespace tandem
