/*
 * Turns the JSON text of a Tiled map into a LevelDescription, or into a list of problems and no
 * level. ReadText checks the nesting, parses, and hands the tree to a MapReader, which goes
 * through header, layers, object settings, spawn points and map properties in that order. Reading
 * carries on past most faults, so that one run reports as many as it can, and a single problem is
 * enough to withhold the level. Each object gathers its own problems, which join the shared list
 * once the spawn points have been checked.
 */
#include "levelfile/TiledLevelReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <utility>

#include "levelfile/KindReader.h"
#include "levelfile/LevelProblemReporter.h"
#include "levelfile/TiledProperties.h"
#include "levelfile/TiledShapeReader.h"
#include "platform/storage/FileRule.h"
#include "platform/PrintableText.h"
#include "world/ScreenExtent.h"

namespace tandem {
namespace {

using nlohmann::json;
using platform::Vector2;

/// The screen spawn points must be on; world units.
constexpr double kScreenHalfHeight = ScreenExtent::kHalfHeight;
constexpr double kScreenHalfWidth = ScreenExtent::kHalfWidth;
/// Slack on the screen bounds for spawn points, against rounding; world units.
constexpr double kScreenTolerance = 1e-4;

// A pixel offset of a layer.
struct Vec {
  double x = 0.0;
  double y = 0.0;
};

std::string Format(double value) { return LevelProblemReporter::Number(value); }

// The kind names separated by commas, for messages about a missing or unknown class.
std::string KindList() {
  std::string list;
  for (const LevelObjectKind kind : AllKindValues()) list += (list.empty() ? "" : ", ") + std::string(KindName(kind));
  return list;
}

// Parse errors may quote bytes of a broken file; keep the message printable.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += (byte < 0x20 || byte >= 0x7f) ? '?' : c;
  }
  return out;
}

/// Longest quote of a map value in a message; characters; 60. A value can be megabytes.
constexpr std::size_t kMaxQuoted = 60;

// The value as JSON, shortened for a one-line message.
std::string Quoted(const json& value) {
  std::string text = Printable(value.dump());
  // Cut after Printable has run, when each character is one byte, so the cut cannot split a
  // character. The dots come on top of the limit: at most 63 characters in all.
  if (text.size() > kMaxQuoted) text = text.substr(0, kMaxQuoted) + "...";
  return text;
}

/// True when arrays and objects in `text` nest deeper than `limit`. A plain scan of the
/// bytes, linear in the size; strings are skipped so brackets inside them do not count.
/// Malformed text is left to the parser to report.
bool NestedDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the string and an escaped backslash does not hide the quote that follows it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[1]]" passes and "[[[" stops at its third bracket, without scanning
      // the rest.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      // A stray closing bracket can take the depth below zero. The parser stops with an error at
      // that bracket, so nothing behind it gets built.
      --depth;
    }
  }
  return false;
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." becomes
// "at line 3, column 5: syntax error ...".
std::string ParseErrorDetail(const std::string& what) {
  // Skips the library's own prefix by searching for the position. Messages without one lose just
  // the bracketed tag and start with a colon, to follow straight on from the caller's words.
  const std::size_t at = what.find("at line ");
  if (at != std::string::npos) return Printable(std::string_view(what).substr(at));
  const std::size_t bracket = what.find("] ");
  return ": " + Printable(bracket == std::string::npos ? what : what.substr(bracket + 2));
}

// Copies one JSON value into the form TiledProperties works on. A whole number fills both integer
// and number, so 3 can be read either way. Null, lists and objects match no branch and leave the
// value as it was constructed.
TiledProperties::Value ValueOf(const json& value) {
  TiledProperties::Value v;
  if (value.is_boolean()) {
    v.json = TiledProperties::Value::Json::Bool;
    v.flag = value.get<bool>();
  } else if (value.is_number_integer()) {
    v.json = TiledProperties::Value::Json::Integer;
    v.integer = value.get<long long>();
    v.number = value.get<double>();
  } else if (value.is_number()) {
    v.json = TiledProperties::Value::Json::Float;
    v.number = value.get<double>();
  } else if (value.is_string()) {
    v.json = TiledProperties::Value::Json::String;
    v.text = value.get<std::string>();
  }
  return v;
}

// The "properties" member `list` (nullptr when there is none); malformed entries are
// reported and left out.
TiledProperties PropertiesOf(const json* list, const LevelProblemReporter& reporter) {
  // Entries are checked one at a time, and a bad one costs only itself. Of two entries with the
  // same name the first is kept and the second reported.
  std::vector<TiledProperties::Entry> entries;
  if (list == nullptr) return {std::move(entries), reporter};
  if (!list->is_array()) {
    reporter.Report("properties", "properties is not a list");
    return {std::move(entries), reporter};
  }
  int number = 0;
  for (const json& item : *list) {
    ++number;
    // The empty iterator merely gives the conditional its second value. The test below checks
    // is_object first, so that iterator is not compared or followed.
    const auto name = item.is_object() ? item.find("name") : json::const_iterator{};
    if (!item.is_object() || name == item.end() || !name->is_string() || !item.contains("value")) {
      reporter.Report("properties",
                      "property entry " + std::to_string(number) + " is malformed: it needs a name and a value");
      continue;
    }
    // An entry without a type counts as a string, which is also Tiled's default.
    TiledProperties::Entry entry{name->get<std::string>(), "string", ValueOf(item.at("value"))};
    if (const auto type = item.find("type"); type != item.end()) {
      if (!type->is_string()) {
        reporter.Report(entry.name, "property " + entry.name + " has a malformed type");
        continue;
      }
      entry.type = type->get<std::string>();
    }
    const auto sameName = [&entry](const TiledProperties::Entry& e) { return e.name == entry.name; };
    if (std::find_if(entries.begin(), entries.end(), sameName) != entries.end()) {
      reporter.Report(entry.name, "property " + entry.name + " is given twice");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return {std::move(entries), reporter};
}

// Keeps three cases apart: a missing member gives a default Number, a member that is no finite
// number gives NotANumber, and the rest carry their value. Nothing is reported here; judging the
// result is left to the shape reader.
TiledGeometry::Number NumberOf(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return {};
  if (!found->is_number() || !std::isfinite(found->get<double>())) return {TiledGeometry::Number::State::NotANumber};
  return {TiledGeometry::Number::State::Given, found->get<double>()};
}

// The members of `object` that give its shape, unchecked.
TiledGeometry GeometryOf(const json& object) {
  TiledGeometry g;
  g.x = NumberOf(object, "x");
  g.y = NumberOf(object, "y");
  g.width = NumberOf(object, "width");
  g.height = NumberOf(object, "height");
  g.rotation = NumberOf(object, "rotation");
  // A flag that is missing or not a boolean counts as false.
  const auto flag = [&object](const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
  };
  g.point = flag("point");
  g.ellipse = flag("ellipse");
  // For polylines and tiles their presence is enough; the contents are not looked at.
  g.polyline = object.contains("polyline");
  g.tile = object.contains("gid");
  if (const auto points = object.find("polygon"); points != object.end()) {
    if (!points->is_array()) {
      g.polygon = TiledGeometry::Polygon::NotAList;
    } else {
      g.polygon = TiledGeometry::Polygon::Points;
      for (const json& point : *points) {
        const TiledGeometry::Number px = point.is_object() ? NumberOf(point, "x") : TiledGeometry::Number{};
        const TiledGeometry::Number py = point.is_object() ? NumberOf(point, "y") : TiledGeometry::Number{};
        const bool given = px.state == TiledGeometry::Number::State::Given &&
                           py.state == TiledGeometry::Number::State::Given;
        // A malformed point keeps its place as an empty entry, so the points after it keep their
        // position in the list.
        g.points.push_back(given ? std::optional(TiledGeometry::Point{px.value, py.value}) : std::nullopt);
      }
    }
  }
  return g;
}

// One object while it is being read. It cannot be copied, because the reporter refers to the
// object's own problem list and a copy would go on writing to the first one's. Members are built
// in the order declared, so problems has to stay above reporter.
struct MapObject {
  explicit MapObject(const LevelProblemReporter& map, int id, std::string name)
      : reporter(LevelProblemReporter(problems, map.FileName()).ForObject(id, std::move(name))) {}
  MapObject(const MapObject&) = delete;
  MapObject& operator=(const MapObject&) = delete;

  LevelObjectDescription description;
  bool kindKnown = false;
  // Points into the parsed JSON, which must outlive this object; nullptr when the object has no
  // properties member.
  const json* properties = nullptr;
  // Kept apart so that each object's problems come out together, in file order.
  std::vector<LevelProblem> problems;
  LevelProblemReporter reporter;
};

/// Reads one parsed map; problems go to the list behind `map`.
class MapReader {
 public:
  // Both references are kept, not copied: the JSON tree and the problem list must outlive the
  // reader.
  MapReader(const json& root, std::vector<LevelProblem>& problems, LevelProblemReporter map)
      : root_(root), problems_(problems), map_(std::move(map)) {}

  // The order of steps matters. Settings wait until all layers are read, since a property may name
  // an object that comes later in the file. Spawn checks write into the objects' own lists, so
  // those are merged afterwards. Objects are moved out last, because the steps before still look
  // at their descriptions.
  std::optional<LevelDescription> Read() {
    if (!ReadHeader()) return std::nullopt;
    ReadLayers(root_.at("layers"), {}, 0);
    for (MapObject& object : objects_) ReadSettings(object);
    LevelDescription level;
    const auto missingSpawns = ReadSpawns(level);
    for (MapObject& object : objects_) {
      problems_.insert(problems_.end(), object.problems.begin(), object.problems.end());
    }
    for (const LevelObjectKind kind : missingSpawns) {
      map_.Report(std::string(KindName(kind)), "no " + std::string(KindName(kind)) + " object");
    }
    ReadMapProperties(level);
    // Any problem at all withholds the level, so the steps above may leave half-filled values
    // behind once they have reported something.
    if (!problems_.empty()) return std::nullopt;
    for (MapObject& object : objects_) level.objects.push_back(std::move(object.description));
    return level;
  }

 private:
  // The pointer leads into the JSON tree and stays good as long as the tree is unchanged.
  const json* Member(const json& object, const char* key) const {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
  }

  // Reads a header member from 1 to the limit, and answers nothing for a missing, wrong or too
  // large one. A value written as 32.0 is a float in JSON and is refused. The limit must itself
  // fit an int, or the cast at the end could lose digits.
  std::optional<int> PositiveInt(const char* key, long long limit) const {
    const json* value = Member(root_, key);
    if (value == nullptr || !value->is_number_integer() || value->get<long long>() < 1 ||
        value->get<long long>() > limit) {
      return std::nullopt;
    }
    return static_cast<int>(value->get<long long>());
  }

  // Something that is no Tiled map at all stops at the first problem, as further messages would be
  // noise. From the orientation on, faults are collected and reported together.
  bool ReadHeader() {
    if (!root_.is_object()) {
      map_.Report("", "not a Tiled map: the top level is not a JSON object");
      return false;
    }
    const json* type = Member(root_, "type");
    if (type == nullptr) {
      map_.Report("type", "not a Tiled map: it has no \"type\": \"map\"");
      return false;
    }
    if (!type->is_string() || type->get<std::string>() != "map") {
      map_.Report("type",
                  "not a Tiled map: its type is " + Quoted(*type) + ", not \"map\"");
      return false;
    }
    // Remembered so that the test at the end sees just the problems added from here on.
    const std::size_t before = map_.Count();
    const json* orientation = Member(root_, "orientation");
    if (orientation == nullptr) {
      map_.Report("orientation", "orientation missing");
    } else if (!orientation->is_string() || orientation->get<std::string>() != "orthogonal") {
      map_.Report("orientation", "orientation " + Quoted(*orientation) +
                                     " is not supported; maps must be orthogonal");
    }
    // A missing member counts as a finite map; a value that is no boolean is refused like true.
    if (const json* infinite = Member(root_, "infinite");
        infinite != nullptr && (!infinite->is_boolean() || infinite->get<bool>())) {
      map_.Report("infinite", "infinite maps are not supported; untick Infinite in the map");
    }
    const auto tileWidth = PositiveInt("tilewidth", std::numeric_limits<int>::max());
    const auto tileHeight = PositiveInt("tileheight", std::numeric_limits<int>::max());
    if (!tileWidth) map_.Report("tilewidth", "tilewidth must be a whole number of pixels above 0");
    if (!tileHeight) {
      map_.Report("tileheight", "tileheight must be a whole number of pixels above 0");
    }
    if (tileWidth && tileHeight && *tileWidth != *tileHeight) {
      map_.Report("tileheight", "tiles are not square: tilewidth " + std::to_string(*tileWidth) +
                                    ", tileheight " + std::to_string(*tileHeight));
    }
    const auto width = PositiveInt("width", TiledLevelReader::kMaxMapTiles);
    const auto height = PositiveInt("height", TiledLevelReader::kMaxMapTiles);
    const std::string tiles = " must be a whole number of tiles from 1 to " +
                              std::to_string(TiledLevelReader::kMaxMapTiles);
    if (!width) map_.Report("width", "width" + tiles);
    if (!height) map_.Report("height", "height" + tiles);
    const json* layers = Member(root_, "layers");
    if (layers == nullptr) {
      map_.Report("layers", "layers missing");
    } else if (!layers->is_array()) {
      map_.Report("layers", "layers is not a list");
    }
    // Guards the dereferences below: each empty tileWidth, width or height has reported a problem,
    // so the count differs and the function has returned. The same holds for layers, which Read
    // fetches without another check.
    if (map_.Count() != before) return false;
    // One tile size is enough, since the tiles were found to be square. ReadObject uses shapes_
    // unchecked, so no object may be read before this.
    shapes_.emplace(*tileWidth, *width, *height);
    return true;
  }

  // Layers in stored order, depth first through groups; tile and image layers are art only.
  void ReadLayers(const json& layers, Vec offset, int depth) {
    // Bounds the recursion. The map's own layers are at depth 0 and each group adds one, so the
    // deepest level still read is kMaxGroupDepth itself.
    if (depth > TiledLevelReader::kMaxGroupDepth) {
      map_.Report("layers", "layer groups are nested deeper than " +
                                std::to_string(TiledLevelReader::kMaxGroupDepth));
      return;
    }
    int number = 0;
    for (const json& layer : layers) {
      ++number;
      if (!layer.is_object()) {
        map_.Report("layers", "layer " + std::to_string(number) + " is not a JSON object");
        continue;
      }
      const json* name = Member(layer, "name");
      const std::string label = name != nullptr && name->is_string()
                                    ? "layer \"" + name->get<std::string>() + "\""
                                    : "layer " + std::to_string(number);
      // Offsets add up from the outermost group inwards: a layer with offsetx 16 in a group with
      // offsetx 32 shifts its objects by 48 pixels. Each layer starts from its parent's sum, so
      // siblings do not affect each other.
      Vec shifted = offset;
      bool offsetOk = true;
      for (const auto& [key, into] : {std::pair{"offsetx", &shifted.x}, {"offsety", &shifted.y}}) {
        const json* value = Member(layer, key);
        if (value == nullptr) continue;
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
          map_.Report(key, label + ": " + key + " is not a number");
          offsetOk = false;
        } else {
          *into += value->get<double>();
        }
      }
      // Both offsets are checked before giving up, so both can be reported. The objects of such a
      // layer are not read, and a spawn point among them is then reported as missing too.
      if (!offsetOk) continue;
      const json* type = Member(layer, "type");
      const std::string kind = type != nullptr && type->is_string() ? type->get<std::string>() : "";
      if (kind == "objectgroup") {
        const json* objects = Member(layer, "objects");
        if (objects == nullptr || !objects->is_array()) {
          map_.Report("objects", label + ": objects is not a list");
          continue;
        }
        for (const json& object : *objects) {
          // Past the limit the rest is not read: a map of millions would still take minutes.
          if (objectCount_++ == TiledLevelReader::kMaxObjects) {
            // Said once per map: the counter equals the limit for just one object, the first one
            // too many, and has moved past it afterwards.
            map_.Report("objects", "more than " + std::to_string(TiledLevelReader::kMaxObjects) +
                                       " objects; a level may have at most " +
                                       std::to_string(TiledLevelReader::kMaxObjects));
          }
          // Leaves this list only. The count runs over all layers, so every later list stops here
          // at its first entry.
          if (objectCount_ > TiledLevelReader::kMaxObjects) break;
          ReadObject(object, label, shifted);
        }
      } else if (kind == "group") {
        const json* children = Member(layer, "layers");
        if (children == nullptr || !children->is_array()) {
          map_.Report("layers", label + ": layers is not a list");
          continue;
        }
        // The group's summed offset goes down to its children.
        ReadLayers(*children, shifted, depth + 1);
      } else if (kind != "tilelayer" && kind != "imagelayer") {
        map_.Report("type",
                    label + ": unknown layer type " +
                        (type == nullptr ? std::string("(none)") : Quoted(*type)));
      }
    }
  }

  void ReadObject(const json& object, const std::string& layer, Vec offset) {
    if (!object.is_object()) {
      map_.Report("objects", "an object in " + layer + " is not a JSON object");
      return;
    }
    // Without a usable id there is no object to attach problems to, so these are reported on the
    // map and the entry is dropped. Ids start at 1, which leaves 0 free to mean "none" in
    // ReadSpawns.
    const json* idValue = Member(object, "id");
    if (idValue == nullptr || !idValue->is_number_integer() || idValue->get<long long>() < 1 ||
        idValue->get<long long>() > std::numeric_limits<int>::max()) {
      map_.Report("id", "an object in " + layer + " has no valid id");
      return;
    }
    const int id = static_cast<int>(idValue->get<long long>());
    const json* nameValue = Member(object, "name");
    const bool nameOk = nameValue == nullptr || nameValue->is_string();
    std::string name = nameValue != nullptr && nameOk ? nameValue->get<std::string>() : "";
    // The size before the object is added is the index it will get. With a repeated id the first
    // object keeps the entry.
    if (!byId_.contains(id)) byId_.emplace(id, objects_.size());
    // The name is copied here because it is moved into the description further down.
    MapObject& read = objects_.emplace_back(map_, id, name);
    read.properties = Member(object, "properties");
    const LevelProblemReporter& report = read.reporter;
    if (!nameOk) report.Report("name", "name is not a string");
    // The id leads to the first object that had it; if that is not this one, the id is taken.
    // Reading goes on, so the second object's other faults are reported as well.
    if (&objects_[byId_.at(id)] != &read) report.Report("id", "another object has the same id");
    if (object.contains("template")) {
      report.Report("template", "object templates are not supported; detach it from its template");
    }
    read.description.id = id;
    read.description.name = std::move(name);
    std::string kindName;
    // The first name that is not empty wins, so class goes before type and an empty class falls
    // back to type. Both are checked for being strings even when the first one already gave the
    // name.
    for (const char* key : {"class", "type"}) {
      const json* value = Member(object, key);
      if (value == nullptr) continue;
      if (!value->is_string()) {
        report.Report(key, std::string(key) + " is not a string");
      } else if (kindName.empty()) {
        kindName = value->get<std::string>();
      }
    }
    // An object without a known kind stays in the list with kindKnown false. Its id can still be
    // found, and later steps skip it instead of complaining about it a second time.
    if (const auto kind = ParseKind(kindName)) {
      read.description.kind = *kind;
      read.kindKnown = true;
    } else if (kindName.empty()) {
      report.Report("class", "no kind; set its Class to one of " + KindList());
    } else {
      report.Report("class", "unknown kind \"" + kindName + "\"; kinds are " + KindList());
    }
    // The kind decides whether the shape has to serve as a body. With an unknown kind the shape is
    // read without that demand.
    const bool body = read.kindKnown && HasBody(read.description.kind);
    if (auto shape = shapes_->Read(GeometryOf(object), offset.x, offset.y, body, report)) {
      read.description.shape = *shape;
    }
  }

  // --- custom properties of each kind ---

  // What a kind's reading may ask about the object and the map.
  class ObjectInput final : public PropertyInput {
   public:
    // Whether the object is clean is settled here, once. Problems with its shape, its property
    // list or its tag count; those added while its settings are being read do not change the
    // answer.
    ObjectInput(const MapReader& map, const MapObject& object, const TiledProperties& props)
        : map_(map), object_(object), props_(props), clean_(object.problems.empty()) {}
    const TiledProperties& Properties() const override { return props_; }
    const LevelObjectDescription& Self() const override { return object_.description; }
    bool CleanSoFar() const override { return clean_; }
    // Works for objects anywhere in the map, as all layers have been read by now. Settings and tag
    // are filled in file order, so a target further down does not have its own yet; its id, name,
    // kind and shape are there. With a repeated id the first object is found.
    Referenced Find(int id) const override {
      const auto found = map_.byId_.find(id);
      if (found == map_.byId_.end()) return {};
      const MapObject& target = map_.objects_[found->second];
      return {&target.description, target.kindKnown};
    }

   private:
    const MapReader& map_;
    const MapObject& object_;
    const TiledProperties& props_;
    const bool clean_;
  };

  void ReadSettings(MapObject& object) {
    // Done before the kind is looked at, so that malformed entries are reported for objects of
    // unknown kind too. What the properties mean cannot be checked without a kind.
    const TiledProperties props = PropertiesOf(object.properties, object.reporter);
    if (!object.kindKnown) return;
    LevelObjectDescription& d = object.description;
    // The kind's default goes in first and gives way to a tag property.
    d.tag = std::string(DefaultTag(d.kind));
    if (const auto tag = props.String("tag")) d.tag = *tag;
    const ObjectInput input(*this, object, props);
    // Turns the kind known at run time into a type, so that the matching settings reader and
    // property list are picked at compile time. Names the kind does not know are reported
    // afterwards.
    VisitKind(d.kind, [&]<class Kind>(Kind) {
      d.settings = ReadKindSettings<Kind>(input);
      props.ReportUnknown(KnownProperties<Kind>(), Kind::kTraits.name);
    });
  }

  // --- the whole map ---

  // Checks each spawn object; answers the spawn kinds the map lacks.
  std::vector<LevelObjectKind> ReadSpawns(LevelDescription& level) const {
    // One wanted spawn kind: where its position goes, and the id of the first object that had it.
    // Valid ids start at 1, so 0 means none has been found.
    struct Slot {
      LevelObjectKind kind;
      Vector2* into;
      int first = 0;
    };
    Slot slots[] = {{LevelObjectKind::SpawnCharacter1, &level.spawnCharacter1},
                    {LevelObjectKind::SpawnCharacter2, &level.spawnCharacter2},
                    {LevelObjectKind::SpawnDoor, &level.spawnDoor}};
    for (const MapObject& object : objects_) {
      const LevelObjectDescription& d = object.description;
      for (Slot& slot : slots) {
        if (!object.kindKnown || d.kind != slot.kind) continue;
        const std::string kind(KindName(slot.kind));
        // The first object in file order sets the position; each further one is reported against
        // that first id and changes nothing.
        if (slot.first != 0) {
          object.reporter.Report(
              "class", "a second " + kind + "; the first is object " + std::to_string(slot.first));
          continue;
        }
        slot.first = d.id;
        *slot.into = d.shape.centre;
        const Vector2 at = d.shape.centre;
        // The position is already stored at this point, but the problem reported here keeps the
        // level from being returned. The slack lets a point 0.00005 units past the edge through,
        // while one 0.001 past it is reported.
        if (std::abs(at.x) > kScreenHalfWidth + kScreenTolerance ||
            std::abs(at.y) > kScreenHalfHeight + kScreenTolerance) {
          object.reporter.Report("position",
                                 kind + " at (" + Format(at.x) + ", " + Format(at.y) +
                                     ") is off the screen; keep it within |x| <= " +
                                     Format(kScreenHalfWidth) +
                                     " and |y| <= " + Format(kScreenHalfHeight));
        }
      }
    }
    std::vector<LevelObjectKind> missing;
    for (const Slot& slot : slots) {
      if (slot.first == 0) missing.push_back(slot.kind);
    }
    return missing;
  }

  // "3, 7" gives 3 and 7. Blank text gives an empty list, which is a valid answer and differs from
  // nothing, the answer for malformed text such as "3,,7", "3," or "3 7".
  static std::optional<std::vector<int>> ParseIds(const std::string& text) {
    std::vector<int> ids;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    if (std::all_of(text.begin(), text.end(), isSpace)) return ids;
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = text.find(',', start);
      std::string token =
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      while (!token.empty() && isSpace(token.front())) token.erase(token.begin());
      while (!token.empty() && isSpace(token.back())) token.pop_back();
      // Nine digits reach 999999999 at most, which fits a 32-bit int, so std::stoi below cannot
      // throw. Signs are refused along with any other character that is not a digit.
      if (token.empty() || token.size() > 9 ||
          !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
      }
      ids.push_back(std::stoi(token));
      if (comma == std::string::npos) return ids;
      start = comma + 1;
    }
  }

  /// What the map says about proving it: the shortcut families that are its lesson, with
  /// their reason, and why it has no solution, if on purpose.
  /// What the map says about proving it: the shortcut families that are its lesson, with
  /// their reason, and why it has no solution, if on purpose. A blank value counts as none,
  /// as the Tiled project leaves it.
  void ReadProvingNotes(const TiledProperties& props, LevelDescription& level) const {
    // Both texts are taken before shortcutsAllowed is looked at, as the check at the end needs the
    // reason already in place.
    if (const auto unsolved = props.String("unsolved"); unsolved && !IsBlank(*unsolved)) level.unsolved = *unsolved;
    if (const auto reason = props.String("shortcutsReason"); reason && !IsBlank(*reason)) level.shortcutsReason = *reason;
    const auto allowed = props.String("shortcutsAllowed");
    if (!allowed || IsBlank(*allowed)) return;
    std::string families;
    for (const auto name : LevelDescription::kShortcutFamilies)
      families += (families.empty() ? "" : ", ") + std::string(name);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    // The bound includes the end of the text, so a trailing comma yields one more, empty name,
    // which is reported. For "a,b" the start goes 0, 2, 4 and the loop ends, as 4 is past the
    // length of 3.
    for (std::size_t start = 0; start <= allowed->size();) {
      // At the last name find answers npos, which min turns into the length of the text.
      const std::size_t comma = std::min(allowed->find(',', start), allowed->size());
      std::string name = allowed->substr(start, comma - start);
      start = comma + 1;
      while (!name.empty() && isSpace(name.front())) name.erase(name.begin());
      while (!name.empty() && isSpace(name.back())) name.pop_back();
      if (std::find(LevelDescription::kShortcutFamilies.begin(), LevelDescription::kShortcutFamilies.end(), name) ==
          LevelDescription::kShortcutFamilies.end()) {
        // Reported and skipped; the names after it are still checked.
        map_.Report("shortcutsAllowed", "property shortcutsAllowed: \"" + name + "\" is not a shortcut family; it is " +
                                            families + ", separated by commas");
        continue;
      }
      level.shortcutsAllowed.push_back(name);
    }
    // A reason is demanded as soon as shortcutsAllowed is not blank, even if none of its names was
    // accepted. A reason on its own passes without complaint.
    if (level.shortcutsReason.empty()) {
      map_.Report("shortcutsReason",
                  "property shortcutsReason missing; say why the simple way of shortcutsAllowed is the level's lesson");
    }
  }

  // Empty text is blank too, since all_of holds for an empty range.
  static bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
  }

  void ReadMapProperties(LevelDescription& level) const {
    const TiledProperties props = PropertiesOf(Member(root_, "properties"), map_);
    // Every property read in this function or in ReadProvingNotes must be in this list, or a map
    // using it would be refused.
    props.ReportUnknown({"obstacles", "offGrid", "offGridReason", "shortcutsAllowed", "shortcutsReason", "terrain",
                         "unsolved"},
                        "the map");
    // The map tidiness check (scripts/checks/map-hygiene.sh) reads which objects may lie off
    // the half units and why; the game takes no part in it beyond their being text.
    (void)props.String("offGrid");
    (void)props.String("offGridReason");
    if (const auto terrain = props.String("terrain")) {
      level.terrain = ParseTerrain(*terrain);
      if (!level.terrain) {
        map_.Report("terrain", "property terrain is \"" + *terrain + "\"; it is meadow, autumn, snow or cave");
      }
    }
    ReadProvingNotes(props, level);
    // Without the property, each object of an obstacle kind takes part, in file order. A blank
    // property is different: it parses to an empty list and leaves the level with no obstacles.
    if (!props.Has("obstacles")) {
      for (const MapObject& object : objects_) {
        if (object.kindKnown && IsObstacle(object.description.kind)) {
          level.obstacles.push_back(object.description.id);
        }
      }
      return;
    }
    const auto text = props.String("obstacles");
    // The property is there but gave no text; the default list is not used in its place.
    if (!text) return;
    const auto ids = ParseIds(*text);
    if (!ids) {
      map_.Report("obstacles", "property obstacles: \"" + *text +
                                   "\" is not a list of object ids separated by commas");
      return;
    }
    for (const int id : *ids) {
      const auto found = byId_.find(id);
      if (found == byId_.end()) {
        map_.Report("obstacles", "property obstacles: there is no object " + std::to_string(id));
        continue;
      }
      const MapObject& object = objects_[found->second];
      // Objects of unknown kind pass silently, as ReadObject has already reported them.
      if (object.kindKnown && !IsObstacle(object.description.kind)) {
        const std::string& name = object.description.name;
        map_.Report("obstacles", "property obstacles: object " + std::to_string(id) +
                                     (name.empty() ? "" : " \"" + name + "\"") + " is a " +
                                     std::string(KindName(object.description.kind)) +
                                     ", not an obstacle");
      }
    }
    // The order is the one written in the map, not that of the file. Ids reported above are copied
    // as well, but their problems keep the level from being returned.
    level.obstacles = *ids;
  }

  const json& root_;
  std::vector<LevelProblem>& problems_;
  LevelProblemReporter map_;
  // Empty until ReadHeader has accepted the map, as it needs the tile and map sizes.
  std::optional<TiledShapeReader> shapes_;
  // A deque keeps each object, and the reporter pointing into it, in place.
  std::deque<MapObject> objects_;
  // From an object's id to its index in objects_; the first object wins when an id is repeated.
  std::unordered_map<int, std::size_t> byId_;
  // Entries of every object list so far, in all layers.
  std::size_t objectCount_ = 0;
};

std::string FileNameOf(const std::filesystem::path& path) { return path.filename().string(); }

}  // namespace

LevelReadResult TiledLevelReader::ReadText(std::string_view text, std::string_view fileName) {
  LevelReadResult result;
  // Writes straight into the result, so whatever was reported before an early return goes back to
  // the caller.
  const LevelProblemReporter map(result.problems, std::string(fileName));
  try {
    json root;
    // The parser keeps its own stack, but dumping or walking a value recurses, so a deep
    // nest must be stopped before anything touches it. (The parser's own callback could
    // count depth too, but it makes each array of objects quadratic in its length.)
    if (NestedDeeperThan(text, kMaxJsonDepth)) {
      map.Report("", "malformed JSON: values are nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      return result;
    }
    try {
      // parse_error derives from json::exception, so its handler has to come first. The second one
      // takes failures without a position, such as a number too large for a double.
      root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
      map.Report("", "malformed JSON " + ParseErrorDetail(error.what()));
      return result;
    } catch (const json::exception& error) {
      map.Report("", "malformed JSON" + ParseErrorDetail(error.what()));
      return result;
    }
    result.level = MapReader(root, result.problems, map).Read();
  } catch (const std::exception& error) {
    // A check missed somewhere must still end as a message, never as a crash of the game.
    result.level.reset();
    // Problems already on the shared list stay and this one is added to them. Those still held by
    // single objects go with the reader.
    map.Report("", std::string("could not be read: ") + Printable(error.what()));
  }
  return result;
}

// Reads the file and passes its bytes to ReadText. A file that cannot be read ends the same way as
// a bad map: no level and a problem to show, so callers have one kind of failure to handle.
// Messages carry the bare file name, without its folder.
LevelReadResult TiledLevelReader::ReadFile(const std::filesystem::path& path) {
  const std::string name = FileNameOf(path);
  const auto problem = [&name](const std::string& text) {
    LevelReadResult result;
    LevelProblemReporter(result.problems, name).Report("", text);
    return result;
  };
  const auto read = platform::FileRule::Read(path, platform::FileKind::Level);
  if (!read.bytes) {
    if (read.problem.what == platform::FileRule::Problem::What::TooLarge)
      return problem("the file is larger than 16 MiB");
    return problem("cannot open the file " + platform::Printable(path.string()) + ": " + read.problem.reason);
  }
  // Refers to the buffer inside read, which lives until ReadText has returned.
  const std::string& text = *read.bytes;
  return ReadText(text, name);
}

}  // namespace tandem
