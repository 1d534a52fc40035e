#include "levelfile/TiledProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace tandem {

using nlohmann::json;

TiledProperties::TiledProperties(const json* list, LevelProblemReporter reporter)
    : reporter_(std::move(reporter)) {
  if (list == nullptr) return;
  if (!list->is_array()) {
    reporter_.Report("properties", "properties is not a list");
    return;
  }
  int number = 0;
  for (const json& item : *list) {
    ++number;
    const auto name = item.is_object() ? item.find("name") : json::const_iterator{};
    if (!item.is_object() || name == item.end() || !name->is_string() || !item.contains("value")) {
      reporter_.Report("properties", "property entry " + std::to_string(number) +
                                         " is malformed: it needs a name and a value");
      continue;
    }
    Entry entry{name->get<std::string>(), "string", &item.at("value")};
    if (const auto type = item.find("type"); type != item.end()) {
      if (!type->is_string()) {
        reporter_.Report(entry.name, "property " + entry.name + " has a malformed type");
        continue;
      }
      entry.type = type->get<std::string>();
    }
    if (Find(entry.name) != nullptr) {
      reporter_.Report(entry.name, "property " + entry.name + " is given twice");
      continue;
    }
    entries_.push_back(std::move(entry));
  }
}

const TiledProperties::Entry* TiledProperties::Find(std::string_view name) const {
  const auto found = std::ranges::find(entries_, name, &Entry::name);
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
  if (entry->type != "bool" || !entry->value->is_boolean()) {
    ReportType(*entry, "bool");
    return std::nullopt;
  }
  return entry->value->get<bool>();
}

std::optional<double> TiledProperties::Float(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return std::nullopt;
  if ((entry->type != "float" && entry->type != "int") || !entry->value->is_number()) {
    ReportType(*entry, "float");
    return std::nullopt;
  }
  const double value = entry->value->get<double>();
  if (!std::isfinite(value)) {
    reporter_.Report(entry->name, "property " + entry->name + " is not a finite number");
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> TiledProperties::String(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return std::nullopt;
  if (entry->type != "string" || !entry->value->is_string()) {
    ReportType(*entry, "string");
    return std::nullopt;
  }
  return entry->value->get<std::string>();
}

std::optional<int> TiledProperties::ObjectId(std::string_view name) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return std::nullopt;
  if (entry->type != "object" || !entry->value->is_number_integer() ||
      entry->value->get<long long>() < 0 ||
      entry->value->get<long long>() > std::numeric_limits<int>::max()) {
    ReportType(*entry, "object");
    return std::nullopt;
  }
  return static_cast<int>(entry->value->get<long long>());
}

void TiledProperties::ReportUnknown(const std::vector<std::string_view>& known,
                                    std::string_view owner) const {
  for (const Entry& entry : entries_) {
    if (std::ranges::find(known, entry.name) != known.end()) continue;
    std::string takes;
    for (const std::string_view name : known) {
      takes += (takes.empty() ? "" : ", ") + std::string(name);
    }
    reporter_.Report(entry.name, "unknown property " + entry.name + "; " + std::string(owner) +
                                     " takes " + (takes.empty() ? "none" : takes));
  }
}

}  // namespace tandem
