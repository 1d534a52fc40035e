/*
 * Answers questions about a kind from its descriptor's traits. The other lookups go through
 * TraitsOf, which turns the run-time enumerator into a descriptor type with VisitKind, so no
 * second table has to be kept in step with the kind list.
 */
#include "levelfile/LevelObjectKind.h"

#include <array>

namespace tandem {
namespace {

// A kind's descriptor spells its name as the list does, so a designer's Class matches both.
#define TANDEM_KIND_NAME_CHECK(kind) \
  static_assert(kind##Kind::kTraits.name == std::string_view(#kind), #kind "Kind names another kind");
TANDEM_LEVEL_OBJECT_KINDS(TANDEM_KIND_NAME_CHECK)
#undef TANDEM_KIND_NAME_CHECK

#define TANDEM_KIND_VALUE(name) LevelObjectKind::name,
constexpr std::array kKinds{TANDEM_LEVEL_OBJECT_KINDS(TANDEM_KIND_VALUE)};
#undef TANDEM_KIND_VALUE

}  // namespace

const KindTraits& TraitsOf(LevelObjectKind kind) {
  // The explicit reference return type is needed: a deduced one would copy the traits, and
  // TraitsOf would return a reference to a temporary.
  return VisitKind(kind, []<class Kind>(Kind) -> const KindTraits& { return Kind::kTraits; });
}

std::span<const LevelObjectKind> AllKindValues() { return kKinds; }

std::string_view KindName(LevelObjectKind kind) { return TraitsOf(kind).name; }

std::optional<LevelObjectKind> ParseKind(std::string_view name) {
  for (const LevelObjectKind kind : kKinds) {
    // The match is exact, so "angrypig" finds nothing although "AngryPig" does.
    if (KindName(kind) == name) return kind;
  }
  return std::nullopt;
}

bool IsObstacle(LevelObjectKind kind) { return TraitsOf(kind).obstacle; }

bool IsGround(LevelObjectKind kind) { return TraitsOf(kind).ground; }

bool HasBody(LevelObjectKind kind) { return TraitsOf(kind).shape == KindShape::Body; }

std::string_view DefaultTag(LevelObjectKind kind) { return TraitsOf(kind).tag; }

}  // namespace tandem
