#pragma once

#include <vector>

#include "platform/physics/Material.h"

namespace tandem {

/// One background look: the whole material list of the level background.
struct MaterialBG {
  std::vector<platform::Material> materials;
};

}  // namespace tandem
