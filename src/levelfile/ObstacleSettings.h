#pragma once

#include "levelfile/LevelObjectKinds.h"

namespace tandem {

/// The settings of one map object: its kind's settings type, or std::monostate for kinds
/// without any (and before a kind is known).
using ObstacleSettings = AnyKindSettings;

}  // namespace tandem
