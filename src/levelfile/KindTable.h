#pragma once

#include <string>
#include <string_view>

namespace tandem {

/// The designer's tables of kinds and properties in docs/levels.md, made from the list of
/// kinds so that the guide says what the reader takes. Each table stands in the guide
/// between a "<!-- kind-table NAME -->" line and a "<!-- end kind-table -->" line;
/// `tandem --print-kind-tables` prints them all, and a test compares them with the guide.
class KindTable {
 public:
  /// Every kind: what it is, its shape, tag and whether it is reset at start.
  [[nodiscard]] static std::string Kinds();
  /// The properties of every kind but Decoration, `tag` first.
  [[nodiscard]] static std::string Properties();
  /// Decoration's properties.
  [[nodiscard]] static std::string DecorationProperties();

  /// The table called `name` ("kinds", "properties" or "decoration-properties"); empty
  /// for another name.
  [[nodiscard]] static std::string Named(std::string_view name);
  /// Every table, each between its marker lines, as they stand in the guide.
  [[nodiscard]] static std::string All();
};

}  // namespace tandem
