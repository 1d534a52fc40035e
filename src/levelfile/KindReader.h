#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levelfile/KindSchema.h"
#include "levelfile/LevelObjectDescription.h"

namespace tandem {

// Reading one property by its rule; each reports what is wrong and leaves `into` as it was.
namespace property_reader {
void Flag(const PropertyInput& input, std::string_view name, bool required, bool& into);
void Seconds(const PropertyInput& input, std::string_view name, bool required, bool positive, float& into);
void Degrees(const PropertyInput& input, std::string_view name, bool required, float& into);
/// The object the object property `name` names; nothing (after reporting when it is
/// required or names no object) when it is empty, missing or dangling.
[[nodiscard]] PropertyInput::Referenced Reference(const PropertyInput& input, std::string_view name, bool required,
                                                  std::string_view why);
void Position(const PropertyInput& input, std::string_view name, bool required, std::string_view why,
              platform::Vector2& into);
}  // namespace property_reader

template <class Settings>
void ReadProperty(const PropertyInput& input, const Property<Settings>& property, Settings& settings) {
  const bool required = property.required || (property.requiredWith != nullptr && settings.*property.requiredWith);
  const std::string_view name = property.name;
  switch (property.rule) {
    case PropertyRule::Flag:
      property_reader::Flag(input, name, required, settings.*property.flag);
      break;
    case PropertyRule::Seconds:
    case PropertyRule::PositiveSeconds:
      property_reader::Seconds(input, name, required, property.rule == PropertyRule::PositiveSeconds,
                               settings.*property.number);
      break;
    case PropertyRule::Degrees:
      if (!property.ownDefault.empty()) settings.*property.number = input.Self().shape.angle;
      property_reader::Degrees(input, name, required, settings.*property.number);
      break;
    case PropertyRule::Position:
      if (!property.ownDefault.empty()) settings.*property.position = input.Self().shape.centre;
      property_reader::Position(input, name, required, property.missingWhy, settings.*property.position);
      break;
    case PropertyRule::Custom:
      property.read(input, settings);
      break;
  }
}

/// The settings of an object of `Kind`, read property by property in the kind's order,
/// then checked as a whole where the kind asks for it (a static `Finish`).
template <class Kind>
[[nodiscard]] typename Kind::Settings ReadKindSettings(const PropertyInput& input) {
  typename Kind::Settings settings{};
  for (const auto& property : Kind::kProperties) ReadProperty(input, property, settings);
  if constexpr (requires { Kind::Finish(input, settings); }) Kind::Finish(input, settings);
  return settings;
}

/// The property names objects of `Kind` take, `tag` last.
template <class Kind>
[[nodiscard]] std::vector<std::string_view> KnownProperties() {
  std::vector<std::string_view> names;
  for (const auto& property : Kind::kProperties) names.push_back(property.name);
  names.push_back("tag");
  return names;
}

}  // namespace tandem
