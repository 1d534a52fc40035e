/*
 * Keeps the catalogue of decoration pictures and the spelling of the three depths as compile-time
 * tables searched from first entry to last. Callers get views and pointers straight into those
 * tables, so results stay valid for the whole run. A failed lookup gives null or an empty
 * optional, and the caller decides whether that is an error.
 */
#include "levelfile/DecorationArt.h"

#include <array>

namespace tandem {
namespace {

constexpr std::array kArts{
    DecorationArt{"plant", AmbientMotion::Sway, "potted plant with a pink flower"},
    DecorationArt{"bush", AmbientMotion::Sway, "round green bush"},
    DecorationArt{"flowers", AmbientMotion::Sway, "three flowers on stalks"},
    DecorationArt{"grass-tuft", AmbientMotion::Sway, "tuft of tall grass"},
    DecorationArt{"tree", AmbientMotion::Sway, "leafy tree with a trunk"},
    DecorationArt{"pine", AmbientMotion::None, "tall pine tree"},
    DecorationArt{"mushroom", AmbientMotion::None, "red-capped mushroom"},
    DecorationArt{"rock", AmbientMotion::None, "grey boulder"},
    DecorationArt{"fence", AmbientMotion::None, "wooden fence, two posts"},
    DecorationArt{"sign", AmbientMotion::None, "wooden arrow sign pointing right"},
    DecorationArt{"lantern", AmbientMotion::Pulse, "glowing lantern on a post"},
    DecorationArt{"crystal", AmbientMotion::Pulse, "cluster of glowing crystals"},
    DecorationArt{"butterfly", AmbientMotion::Bob, "fluttering butterfly"},
    DecorationArt{"firefly", AmbientMotion::Bob, "small glowing firefly"},
    DecorationArt{"cloud", AmbientMotion::Drift, "small white cloud"},
    DecorationArt{"vine", AmbientMotion::Sway, "vine hanging from above"},
};

// Indexed by the numeric value of DecorationDepth, so the order must match the enum: Back is 0,
// Middle 1, Front 2.
constexpr std::array<std::string_view, 3> kDepthNames{"back", "middle", "front"};

}  // namespace

std::span<const DecorationArt> DecorationArts() { return kArts; }

const DecorationArt* FindDecorationArt(std::string_view name) {
  for (const DecorationArt& art : kArts) {
    if (art.name == name) return &art;
  }
  return nullptr;
}

std::string_view DepthName(DecorationDepth depth) { return kDepthNames[static_cast<std::size_t>(depth)]; }

// Matches the exact spelling: "front" is found at index 2 and becomes Front, while "Front" gives
// nullopt.
std::optional<DecorationDepth> ParseDepth(std::string_view name) {
  for (std::size_t i = 0; i < kDepthNames.size(); ++i) {
    if (kDepthNames[i] == name) return static_cast<DecorationDepth>(i);
  }
  return std::nullopt;
}

}  // namespace tandem
