/*
 * Reads single properties by rule: each reader fetches a typed value, checks its range or target
 * and writes it only when it passes, so a default set beforehand survives a missing or bad value.
 * Problems go to the reporter instead of stopping the read, so one pass can collect several.
 * Position relies on Reference for both lookup and reporting.
 */
#include "levelfile/KindReader.h"

#include <cmath>

#include "levelfile/LevelProblemReporter.h"
#include "levelfile/TiledLevelReader.h"
#include "levelfile/TiledProperties.h"

namespace tandem::property_reader {
namespace {

std::string Format(double value) { return LevelProblemReporter::Number(value); }

void ReportMissing(const PropertyInput& input, std::string_view name, std::string_view why = "") {
  input.Properties().Reporter().Report(std::string(name), "property " + std::string(name) + " missing" + std::string(why));
}

}  // namespace

void Flag(const PropertyInput& input, std::string_view name, bool required, bool& into) {
  const TiledProperties& props = input.Properties();
  if (const auto value = props.Bool(name)) {
    into = *value;
  } else if (required && !props.Has(name)) {
    ReportMissing(input, name);
  }
}

void Seconds(const PropertyInput& input, std::string_view name, bool required, bool positive, float& into) {
  const TiledProperties& props = input.Properties();
  const std::string property = "property " + std::string(name);
  const auto value = props.Float(name);
  if (!value) {
    if (required && !props.Has(name)) ReportMissing(input, name);
    return;
  }
  const LevelProblemReporter& report = props.Reporter();
  // With positive set, 0 is refused here; without it, 0 passes all three checks and is stored.
  if (positive && *value <= 0.0) {
    report.Report(std::string(name), property + " must be greater than 0 (is " + Format(*value) + ")");
  } else if (*value < 0.0) {
    report.Report(std::string(name), property + " must not be negative (is " + Format(*value) + ")");
  } else if (*value > TiledLevelReader::kMaxSeconds) {
    report.Report(std::string(name), property + " is " + Format(*value) + " seconds; the limit is " +
                                         Format(TiledLevelReader::kMaxSeconds));
  } else {
    into = static_cast<float>(*value);
  }
}

void Degrees(const PropertyInput& input, std::string_view name, bool required, float& into) {
  const TiledProperties& props = input.Properties();
  const auto value = props.Float(name);
  if (!value) {
    if (required && !props.Has(name)) ReportMissing(input, name);
    return;
  }
  // The limit holds in both directions, and a larger angle is refused, not wrapped round.
  if (std::abs(*value) > TiledLevelReader::kMaxDegrees) {
    props.Reporter().Report(std::string(name), "property " + std::string(name) + " is " + Format(*value) +
                                                   " degrees; the limit is " + Format(TiledLevelReader::kMaxDegrees));
    return;
  }
  // Flips the turning direction: a property of 30 is stored as -30. A default taken from the
  // object's own angle does not pass through here and keeps its sign.
  into = static_cast<float>(-*value);
}

PropertyInput::Referenced Reference(const PropertyInput& input, std::string_view name, bool required,
                                    std::string_view why) {
  const TiledProperties& props = input.Properties();
  const auto id = props.ObjectId(name);
  if (!id || *id == 0) {
    // Tiled writes an object property left empty as 0.
    if (required && (!props.Has(name) || id)) ReportMissing(input, name, why);
    return {};
  }
  const PropertyInput::Referenced found = input.Find(*id);
  if (found.object == nullptr) {
    props.Reporter().Report(std::string(name), "property " + std::string(name) + " refers to object " +
                                                   std::to_string(*id) + ", which does not exist");
  }
  // May still hold a null object after the report above, so callers must test it before use.
  return found;
}

void Position(const PropertyInput& input, std::string_view name, bool required, std::string_view why,
              platform::Vector2& into) {
  if (const auto target = Reference(input, name, required, why); target.object != nullptr) {
    into = target.object->shape.centre;
  }
}

}  // namespace tandem::property_reader
