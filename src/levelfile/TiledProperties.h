#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelfile/LevelProblemReporter.h"

namespace tandem {

/// The custom properties of a Tiled map or object (a list of {name, type, value}), read
/// with their declared types. Every getter reports a property of the wrong type and then
/// answers nothing, as if it were missing.
class TiledProperties {
 public:
  /// One value as the map stores it; which JSON type it has decides which getters take it.
  struct Value {
    enum class Json { Other, Bool, Integer, Float, String };
    Json json = Json::Other;
    bool flag = false;
    /// Integer: the value; may have wrapped for a number beyond long long.
    long long integer = 0;
    /// Integer or Float: the value as a double.
    double number = 0.0;
    std::string text;
  };
  struct Entry {
    std::string name;
    /// Tiled's declared type: "bool", "float", "int", "string", "object", ...
    std::string type;
    Value value;
  };

  /// `entries` are the well-formed entries of a "properties" list, each name once; the
  /// reader of the map reports the others.
  TiledProperties(std::vector<Entry> entries, LevelProblemReporter reporter);

  [[nodiscard]] bool Has(std::string_view name) const;

  [[nodiscard]] std::optional<bool> Bool(std::string_view name) const;
  /// A float property; an int property is taken as well. Always finite.
  [[nodiscard]] std::optional<double> Float(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> String(std::string_view name) const;
  /// The id an object property points at; 0 when left empty in Tiled.
  [[nodiscard]] std::optional<int> ObjectId(std::string_view name) const;

  /// Reports every property whose name is not in `known`; `owner` names who takes them.
  void ReportUnknown(const std::vector<std::string_view>& known, std::string_view owner) const;

  [[nodiscard]] const LevelProblemReporter& Reporter() const { return reporter_; }

 private:
  [[nodiscard]] const Entry* Find(std::string_view name) const;
  void ReportType(const Entry& entry, std::string_view wanted) const;

  std::vector<Entry> entries_;
  LevelProblemReporter reporter_;
};

}  // namespace tandem
