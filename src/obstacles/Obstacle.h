#pragma once

#include <string_view>

#include "characters/Touchable.h"
#include "platform/Component.h"

namespace tandem {

class ObstacleLevel;

/// A piece of a level that is restarted when the level is built, or that reacts to a
/// character in a way of its own. The level manager calls OnStart once per build, after
/// both characters' OnStart; a character's contacts call Activion.
class Obstacle : public platform::Component, public Touchable {
 public:
  using Component::Component;

  /// A character, or an object carried by one, touched the obstacle.
  void Activion() override = 0;
  /// The level has just been built.
  virtual void OnStart() {}
  /// The level the obstacle stands in; given by the level before each OnStart.
  void StandIn(ObstacleLevel& level) { level_ = &level; }

 protected:
  /// The level given by StandIn, or null before the first.
  [[nodiscard]] ObstacleLevel* Level() const { return level_; }
  /// For kinds that have no reaction to a touch: reports it and changes nothing.
  void ReportNotImplemented(std::string_view kind, std::string_view operation) const;

 private:
  ObstacleLevel* level_ = nullptr;
};

}  // namespace tandem
