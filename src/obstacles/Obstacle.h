#pragma once

#include <string_view>

#include "characters/Touchable.h"
#include "platform/scene/Component.h"

namespace tandem {

class ObstacleLevel;

/// Where an obstacle tells the designer's timeline what it is doing after a physics step:
/// the same channels, in the same order, each time it is asked.
class TimelineChannels {
 public:
  /// A state that is off (0), on (1) or on its way (0.5), e.g. whether a fire burns.
  virtual void OnOff(std::string_view name, double value) = 0;
  /// A quantity, e.g. a platform's height in world units.
  virtual void Value(std::string_view name, double value) = 0;

 protected:
  ~TimelineChannels() = default;
};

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
  /// Tells `channels` what of the obstacle changes over time; nothing for kinds that do
  /// not change with time. Every kind answers, so none is left off the timeline by mistake.
  virtual void ReportTimeline(TimelineChannels& channels) const = 0;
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
