#pragma once

#include <string>

#include "platform/scene/Prefab.h"

namespace tandem {

struct LevelDescription;

/// Turns a checked level description into a level template: each instance is a fresh
/// object tree with a LevelController on its root, ground and hazards with their physics
/// shapes, tags and layers, the obstacle components with their fields, and the art.
class LevelTemplateBuilder {
 public:
  /// `name` names the root object of each instance (e.g. "Level 03").
  [[nodiscard]] static platform::Prefab MakeTemplate(std::string name, LevelDescription description);
};

}  // namespace tandem
