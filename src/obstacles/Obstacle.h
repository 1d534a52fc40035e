#pragma once

#include <string_view>

#include "platform/Component.h"

namespace tandem {

/// A piece of a level that is restarted when the level is built, or that reacts to a
/// character in a way of its own. The level manager calls OnStart once per build, after
/// both characters' OnStart; a character's contacts call Activion.
class Obstacle : public platform::Component {
 public:
  using Component::Component;

  /// A character, or an object carried by one, touched the obstacle.
  virtual void Activion() = 0;
  /// The level has just been built.
  virtual void OnStart() {}

 protected:
  /// For kinds that have no reaction to a touch: reports it and changes nothing.
  void ReportNotImplemented(std::string_view kind, std::string_view operation) const;
};

}  // namespace tandem
