/*
 * Hands out a map's or object's custom properties by name, each only when its declared type and
 * its stored JSON value both fit the getter. The getters share one path: Find, then a check of
 * both types, then ReportType on a mismatch. A missing property and a rejected one both come back
 * as nullopt, but only the rejected one leaves a report. ReportUnknown works the other way round,
 * from the stored entries to the names a caller accepts.
 */
#include "levelfile/TiledProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tandem {

TiledProperties::TiledProperties(std::vector<Entry> entries, LevelProblemReporter reporter)
    : entries_(std::move(entries)), reporter_(std::move(reporter)) {}

// The pointer leads into entries_, so it must not outlive this object. With duplicate names the
// first entry would win.
const TiledProperties::Entry* TiledProperties::Find(std::string_view name) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [name](const Entry& e) { return e.name == name; });
  return found == entries_.end() ? nullptr : &*found;
}

bool TiledProperties::Has(std::string_view name) const { return Find(name) != nullptr; }

namespace {

std::string WithArticle(std::string_view type) {
  const bool vowel =
      !type.empty() && std::string_view("aeiou").find(type.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(type);
}

}  // namespace

void TiledProperties::ReportType(const Entry& entry, std::string_view wanted) const {
  // Equal names mean the declaration was right and the stored value was not, such as a "bool"
  // holding text; "must be a bool, not a bool" would tell the designer nothing.
  if (entry.type == wanted) {
    reporter_.Report(entry.name,
                     "property " + entry.name + " has a value that is not " + WithArticle(wanted));
  } else {
    reporter_.Report(entry.name, "property " + entry.name + " must be " + WithArticle(wanted) +
                                     ", not " + WithArticle(entry.type));
  }
}

std::optional<bool> TiledProperties::Bool(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return std::nullopt;
  if (entry->type != "bool" || entry->value.json != Value::Json::Bool) {
    ReportType(*entry, "bool");
    return std::nullopt;
  }
  return entry->value.flag;
}

std::optional<double> TiledProperties::Float(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return std::nullopt;
  // A float property stored as 2 instead of 2.0 arrives as Json::Integer, so both number kinds
  // pass.
  const bool number = entry->value.json == Value::Json::Integer || entry->value.json == Value::Json::Float;
  if ((entry->type != "float" && entry->type != "int") || !number) {
    ReportType(*entry, "float");
    return std::nullopt;
  }
  const double value = entry->value.number;
  // NaN fails every ordered comparison, so a caller's "too large" check would let it through.
  if (!std::isfinite(value)) {
    reporter_.Report(entry->name, "property " + entry->name + " is not a finite number");
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> TiledProperties::String(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return std::nullopt;
  if (entry->type != "string" || entry->value.json != Value::Json::String) {
    ReportType(*entry, "string");
    return std::nullopt;
  }
  return entry->value.text;
}

std::optional<int> TiledProperties::ObjectId(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return std::nullopt;
  const Value& value = entry->value;
  // The range is checked before the cast below, which could otherwise change the id. 0 passes,
  // while -1 is reported as not an object.
  if (entry->type != "object" || value.json != Value::Json::Integer || value.integer < 0 ||
      value.integer > std::numeric_limits<int>::max()) {
    ReportType(*entry, "object");
    return std::nullopt;
  }
  return static_cast<int>(value.integer);
}

void TiledProperties::ReportUnknown(const std::vector<std::string_view>& known,
                                    std::string_view owner) const {
  for (const Entry& entry : entries_) {
    if (std::find(known.begin(), known.end(), entry.name) != known.end()) continue;
    // Known names "a" and "b" give "a, b"; an empty list ends the message with "takes none".
    std::string takes;
    for (const std::string_view name : known) {
      takes += (takes.empty() ? "" : ", ") + std::string(name);
    }
    reporter_.Report(entry.name, "unknown property " + entry.name + "; " + std::string(owner) +
                                     " takes " + (takes.empty() ? "none" : takes));
  }
}

}  // namespace tandem
