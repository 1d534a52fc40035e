#pragma once

#include <string_view>

#include "platform/Vector2.h"

namespace tandem {

struct LevelObjectDescription;
class TiledProperties;

/// What a kind's object must be drawn as in Tiled.
enum class KindShape {
  /// A rectangle, ellipse or polygon with an area, held to the physics engine's rules: the
  /// object's body, or the outline its picture is stretched over (a plant).
  Body,
  /// Anything; only its centre counts.
  Marker,
  /// A rectangle the picture is drawn over; no body.
  Picture,
};

/// What a character running into an object meets, as the level check's search for a way
/// out of a level sees it.
enum class KindContact {
  /// Nothing that holds it: markers, pictures, plants, pickups, ground that gives way.
  None,
  /// Something to stand on or run against.
  Solid,
  /// Death.
  Deadly,
  /// A portal: the character is taken to the other screen edge.
  Wrap,
  /// A hole's entrance: the character comes out at its exit.
  Hole,
};

/// How far an object may carry a character from where the map draws it.
enum class KindReach {
  /// Its outline, or between points that are objects of the map themselves.
  Outline,
  /// Anywhere on the circle it reaches about its centre: it turns.
  Turning,
  /// Down to LevelDescription::kSpawnedPlatformSinkHeight below its centre: it sinks.
  Sinking,
};

/// What the game makes of every object of one kind, besides its properties.
struct KindTraits {
  /// The Class a designer gives the object in Tiled, e.g. "AngryPig".
  std::string_view name{};
  /// What it is, in a few words for the designer's table.
  std::string_view what{};
  KindShape shape = KindShape::Body;
  /// The tag its objects bear unless their `tag` property says otherwise; empty for none.
  std::string_view tag{};
  /// Carries an obstacle, and is reset at level start when listed.
  bool obstacle = false;
  /// Sits on the ground layer the characters stand on.
  bool ground = false;
  KindContact contact = KindContact::None;
  KindReach reach = KindReach::Outline;
};

/// Tiled's property types, as a map stores them.
enum class TiledType { Bool, Float, String, Object };

/// "bool", "float", "string" or "object".
[[nodiscard]] std::string_view TiledTypeName(TiledType type);

/// How one property's value is checked and where it goes.
enum class PropertyRule {
  /// A bool into `flag`.
  Flag,
  /// Seconds (or seconds per unit or degree) into `number`: from 0 to the reader's limit.
  Seconds,
  /// Like Seconds, but above 0.
  PositiveSeconds,
  /// Tiled's clockwise degrees into `number`, stored counter-clockwise like shape angles.
  Degrees,
  /// An object property into `position`: the centre of the object it names.
  Position,
  /// Read by the kind's own `read`; `customType` and `customDefault` describe it.
  Custom,
};

/// The reader's view of the object whose properties are being read.
class PropertyInput {
 public:
  virtual ~PropertyInput() = default;

  /// The object's custom properties; its reporter names the object.
  [[nodiscard]] virtual const TiledProperties& Properties() const = 0;
  /// The object itself, with its shape, name and tag already read.
  [[nodiscard]] virtual const LevelObjectDescription& Self() const = 0;
  /// True when nothing at all was wrong with the object before its properties were read.
  [[nodiscard]] virtual bool CleanSoFar() const = 0;

  /// An object of the map another object's property may name.
  struct Referenced {
    const LevelObjectDescription* object = nullptr;
    /// False when its kind is unknown; its description's kind is then meaningless.
    bool kindKnown = false;
  };
  /// The object with Tiled id `id`, or nothing when the map has none.
  [[nodiscard]] virtual Referenced Find(int id) const = 0;
};

/// One Tiled property a kind takes: its name, type, default and range for the reader and
/// the designer's table, and the field of the kind's settings it fills. A default is the
/// settings field's own initial value unless `ownDefault` takes it from the object.
template <class Settings>
struct Property {
  std::string_view name{};
  PropertyRule rule = PropertyRule::Flag;
  /// A map must give it.
  bool required = false;
  /// When this flag of the settings is set the property is required too.
  bool Settings::* requiredWith = nullptr;
  /// Added to the "missing" message when `requiredWith` made it required.
  std::string_view missingWhy{};
  /// Set from the object before reading (its position for Position, its angle for
  /// Degrees); the text says so in the table, e.g. "the key itself".
  std::string_view ownDefault{};

  bool Settings::* flag = nullptr;
  float Settings::* number = nullptr;
  platform::Vector2 Settings::* position = nullptr;
  /// Custom: reads and checks the property into the settings.
  void (*read)(const PropertyInput& input, Settings& settings) = nullptr;
  TiledType customType = TiledType::String;
  std::string_view customDefault{};

  /// What it does, for the designer's table.
  std::string_view meaning{};
};

/// The Tiled type a map must give `property`.
template <class Settings>
[[nodiscard]] constexpr TiledType TiledTypeOf(const Property<Settings>& property) {
  switch (property.rule) {
    case PropertyRule::Flag:
      return TiledType::Bool;
    case PropertyRule::Seconds:
    case PropertyRule::PositiveSeconds:
    case PropertyRule::Degrees:
      return TiledType::Float;
    case PropertyRule::Position:
      return TiledType::Object;
    case PropertyRule::Custom:
      break;
  }
  return property.customType;
}

}  // namespace tandem
