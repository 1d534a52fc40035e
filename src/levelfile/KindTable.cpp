/*
 * Builds Markdown tables for level designers straight from the kind descriptors, so a changed
 * default or property shows up without editing text here. Kinds, Properties and
 * DecorationProperties walk the descriptors and turn them into lines with Header, Row and
 * DefaultText. Named picks one of the three by name, and All joins them in kTableNames order
 * between marker comments. Nothing is kept between calls.
 */
#include "levelfile/KindTable.h"

#include <array>
#include <initializer_list>

#include "levelfile/LevelObjectKinds.h"
#include "levelfile/LevelProblemReporter.h"

namespace tandem {
namespace {

// Named tests these by index, so a new entry or a changed order needs the matching branch there;
// All walks the same array.
constexpr std::array<std::string_view, 3> kTableNames{"kinds", "properties", "decoration-properties"};

std::string Row(std::initializer_list<std::string> cells) {
  std::string row = "|";
  // An empty cell becomes a single space, so {"tag", ""} gives "| tag | |".
  for (const std::string& cell : cells) row += cell.empty() ? " |" : " " + cell + " |";
  return row + "\n";
}

std::string Code(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string ShapeText(KindShape shape) {
  switch (shape) {
    case KindShape::Body:
      return "rectangle, ellipse, polygon";
    case KindShape::Marker:
      return "anything (its centre counts)";
    case KindShape::Picture:
      return "rectangle";
  }
  return "?";
}

// The default as a designer reads it: taken from the settings' own initial values.
template <class Settings>
std::string DefaultText(const Property<Settings>& p) {
  // The order matters: a required property shows no default, and a default taken from the object
  // wins over the settings' initial value. A property required only through `requiredWith` still
  // shows its ordinary default.
  if (p.required) return "required";
  if (!p.ownDefault.empty()) return std::string(p.ownDefault);
  const Settings defaults{};
  switch (p.rule) {
    case PropertyRule::Flag:
      return defaults.*p.flag ? "on" : "off";
    case PropertyRule::Seconds:
    case PropertyRule::PositiveSeconds:
      return LevelProblemReporter::Number(defaults.*p.number);
    // Negating a zero would print "-0", so zero is handled apart; a stored 90 shows as -90.
    case PropertyRule::Degrees:
      // Stored counter-clockwise; a map gives Tiled's clockwise degrees.
      return LevelProblemReporter::Number(defaults.*p.number == 0.0f ? 0.0 : -(defaults.*p.number));
    case PropertyRule::Position:
      return "required";
    case PropertyRule::Custom:
      return std::string(p.customDefault);
  }
  return "?";
}

std::string Header(std::initializer_list<std::string> names) {
  std::string header = Row(names);
  header += "|";
  // Row has already ended the heading line, so this builds the separator below it: two names give
  // "|---|---|".
  for (std::size_t i = 0; i < names.size(); ++i) header += "---|";
  return header + "\n";
}

}  // namespace

std::string KindTable::Kinds() {
  std::string table = Header({"Kind", "What it is", "Shape", "Tag", "Reset at start"});
  ForEachKind([&table]<class Kind>(Kind) {
    const KindTraits& t = Kind::kTraits;
    table += Row({Code(t.name), std::string(t.what), ShapeText(t.shape), t.tag.empty() ? "–" : Code(t.tag),
                  t.obstacle ? "yes" : ""});
  });
  return table;
}

std::string KindTable::Properties() {
  std::string table = Header({"Kind", "Property", "Type", "Default", "Meaning"});
  table += Row({"every kind", Code("tag"), "string", "the kind's tag", "tag to give the object instead"});
  ForEachKind([&table]<class Kind>(Kind) {
    // Decided at compile time for each kind; Decoration is skipped because DecorationProperties
    // lists its properties without a Kind column.
    if constexpr (!std::is_same_v<Kind, DecorationKind>) {
      for (const auto& p : Kind::kProperties) {
        table += Row({Code(Kind::kTraits.name), Code(p.name), std::string(TiledTypeName(TiledTypeOf(p))), DefaultText(p), std::string(p.meaning)});
      }
    }
  });
  return table;
}

std::string KindTable::DecorationProperties() {
  std::string table = Header({"Property", "Type", "Default", "Meaning"});
  for (const auto& p : DecorationKind::kProperties) {
    table += Row({Code(p.name), std::string(TiledTypeName(TiledTypeOf(p))), DefaultText(p), std::string(p.meaning)});
  }
  return table;
}

std::string KindTable::Named(std::string_view name) {
  if (name == kTableNames[0]) return Kinds();
  if (name == kTableNames[1]) return Properties();
  if (name == kTableNames[2]) return DecorationProperties();
  return {};
}

std::string KindTable::All() {
  std::string all;
  for (const std::string_view name : kTableNames) {
    all += (all.empty() ? "" : "\n") + std::string("<!-- kind-table ") + std::string(name) + " -->\n" + Named(name) +
           "<!-- end kind-table -->\n";
  }
  return all;
}

}  // namespace tandem
