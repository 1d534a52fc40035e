#pragma once

#include <type_traits>
#include <variant>

#include "levelfile/AngryPigKind.h"
#include "levelfile/BarrierKind.h"
#include "levelfile/CageKind.h"
#include "levelfile/DecorationKind.h"
#include "levelfile/FireKind.h"
#include "levelfile/GroundKind.h"
#include "levelfile/HoleInKind.h"
#include "levelfile/IceKind.h"
#include "levelfile/KeyKind.h"
#include "levelfile/MarkerKinds.h"
#include "levelfile/PlantKind.h"
#include "levelfile/PlatformMoveKind.h"
#include "levelfile/PlatformRotateKind.h"
#include "levelfile/PlatformSpawnKind.h"
#include "levelfile/PortalKind.h"

// The one list of the kinds a map's objects may be. KIND(Name) is the kind a designer
// spells Name, described by NameKind (levelfile/NameKind.h, or a marker of
// levelfile/MarkerKinds.h, included above): its settings, its Tiled properties and its
// traits. The order is the one messages and the designer's table list them in. A new kind
// is its descriptor, one line here and its build step (docs/levels.md, Adding a kind); the
// reader, the checker, the level build and the designer's table all follow this list, and
// the build fails where a kind is not handled.
#define TANDEM_LEVEL_OBJECT_KINDS(KIND) \
  KIND(Ground)                          \
  KIND(Barrier)                         \
  KIND(Portal)                          \
  KIND(HoleIn)                          \
  KIND(HoleOut)                         \
  KIND(Key)                             \
  KIND(Cage)                            \
  KIND(Plant)                           \
  KIND(Fire)                            \
  KIND(AngryPig)                        \
  KIND(Ice)                             \
  KIND(PlatformMove)                    \
  KIND(PlatformRotate)                  \
  KIND(PlatformSpawn)                   \
  KIND(SpawnCharacter1)                 \
  KIND(SpawnCharacter2)                 \
  KIND(SpawnDoor)                       \
  KIND(Point)                           \
  KIND(Decoration)

namespace tandem {

template <class... Kinds>
struct KindList {};

namespace kind_list_detail {
template <class Void, class... Kinds>
struct Drop {
  using type = KindList<Kinds...>;
};

template <class Variant, class... Kinds>
struct SettingsOf {
  using type = Variant;
};
template <class... Known, class Kind, class... Rest>
struct SettingsOf<std::variant<Known...>, Kind, Rest...> {
  using Settings = typename Kind::Settings;
  using Next = std::conditional_t<(std::is_same_v<Settings, Known> || ...), std::variant<Known...>,
                                  std::variant<Known..., Settings>>;
  using type = typename SettingsOf<Next, Rest...>::type;
};
template <class List>
struct SettingsVariant;
template <class... Kinds>
struct SettingsVariant<KindList<Kinds...>> {
  using type = typename SettingsOf<std::variant<std::monostate>, Kinds...>::type;
};
}  // namespace kind_list_detail

#define TANDEM_KIND_COMMA_TYPE(name) , name##Kind
/// Every kind's descriptor, in list order.
using AllKinds = kind_list_detail::Drop<void TANDEM_LEVEL_OBJECT_KINDS(TANDEM_KIND_COMMA_TYPE)>::type;
#undef TANDEM_KIND_COMMA_TYPE

template <class F, class... Kinds>
constexpr void ForEachKindIn(KindList<Kinds...>, F&& f) {
  (f(Kinds{}), ...);
}

/// Calls `f(Kind{})` for each kind in list order.
template <class F>
constexpr void ForEachKind(F&& f) {
  ForEachKindIn(AllKinds{}, f);
}

/// std::monostate and every kind's settings type, once each.
using AnyKindSettings = kind_list_detail::SettingsVariant<AllKinds>::type;

}  // namespace tandem
