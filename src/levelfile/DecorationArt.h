#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "world/AmbientMotion.h"

namespace tandem {

/// Where a decoration is drawn against the rest of the level.
enum class DecorationDepth {
  /// Behind the terrain and everything on it.
  Back,
  /// With the terrain, in the map's layer order; behind hazards, the door and characters.
  Middle,
  /// In front of the characters.
  Front,
};

/// One picture a designer may place as a Decoration.
struct DecorationArt {
  /// The art file's stem in assets/art/, and what the `art` property names.
  std::string_view name;
  AmbientMotion motion = AmbientMotion::None;
  /// What it looks like, for the designer's guide and the editor.
  std::string_view description;
};

/// Every decoration picture, in the order the designer's guide lists them.
[[nodiscard]] std::span<const DecorationArt> DecorationArts();
/// The picture named `name`, or null.
[[nodiscard]] const DecorationArt* FindDecorationArt(std::string_view name);
/// "back", "middle" or "front", as the `depth` property spells it.
[[nodiscard]] std::string_view DepthName(DecorationDepth depth);
[[nodiscard]] std::optional<DecorationDepth> ParseDepth(std::string_view name);

}  // namespace tandem
