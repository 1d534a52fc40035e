#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// A string literal as a template argument, so that a kind can be told apart by its name.
template <std::size_t N>
struct KindText {
  // Implicit, so that MarkerKind<"Point", "..."> reads as the kind it makes.
  constexpr KindText(const char (&from)[N]) { std::copy_n(from, N, text); }  // NOLINT(google-explicit-constructor)
  [[nodiscard]] constexpr std::string_view View() const { return {text, N - 1}; }

  char text[N]{};
};

/// A kind whose objects only mark a place: nothing to set, any shape, its centre counts.
template <KindText Name, KindText What>
struct MarkerKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = Name.View(),
      .what = What.View(),
      .shape = KindShape::Marker,
      .tag = "",
      .obstacle = false,
      .ground = false,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

/// Where a hole lets a character out.
using HoleOutKind = MarkerKind<"HoleOut", "exit of a hole">;
/// Where the first character starts.
using SpawnCharacter1Kind = MarkerKind<"SpawnCharacter1", "where the first character starts">;
/// Where the second character starts.
using SpawnCharacter2Kind = MarkerKind<"SpawnCharacter2", "where the second character starts">;
/// Where the exit door stands.
using SpawnDoorKind = MarkerKind<"SpawnDoor", "where the exit door stands">;
/// A marker other objects point at.
using PointKind = MarkerKind<"Point", "a plain marker, e.g. where something moves to">;

}  // namespace tandem
