#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Vector2.h"

namespace tandem {

/// One object to write into a Tiled map, in world units (y up, (0, 0) the map's middle).
struct TiledLayerObject {
  enum class Shape { Point, Polyline };
  struct Property {
    std::string name;
    /// Written as a Tiled string or float property.
    std::variant<std::string, double> value;
  };

  Shape shape = Shape::Point;
  /// Tiled's class of the object (stored as "type") and its name.
  std::string type;
  std::string name;
  /// Point: where it is.
  platform::Vector2 at{};
  /// Polyline: its corners; the object stands at the first one.
  std::vector<platform::Vector2> polyline;
  std::vector<Property> properties;
};

/// Adds object layers to a Tiled map (orthogonal, square tiles), keeping the rest of the
/// map as it was, e.g. for the editor to show how a level was played.
class TiledMapWriter {
 public:
  /// The map in `text`, or nothing when it is not a map this can write into: a JSON
  /// object with whole-number tile size, width and height, a list of layers and whole
  /// next ids where given.
  [[nodiscard]] static std::optional<TiledMapWriter> Parse(std::string_view text);

  TiledMapWriter(TiledMapWriter&&) noexcept;
  TiledMapWriter& operator=(TiledMapWriter&&) noexcept;
  ~TiledMapWriter();

  /// Appends an object layer `name` holding `objects`, in order. Object and layer ids
  /// continue from the map's nextobjectid and nextlayerid, which are moved on.
  void AddObjectLayer(std::string_view name, const std::vector<TiledLayerObject>& objects);

  /// The map as JSON indented by one space, as Tiled writes it.
  [[nodiscard]] std::string Text() const;

 private:
  struct Map;
  explicit TiledMapWriter(std::unique_ptr<Map> map);
  std::unique_ptr<Map> map_;
};

}  // namespace tandem
