#pragma once

#include <memory>

#include "platform/storage/PreferenceStore.h"

namespace tandem {

/// A copy in memory of every setting and all progress the game keeps: a designer's
/// shortcut straight into a level starts from the player's own state but writes nothing
/// back to it.
[[nodiscard]] std::unique_ptr<platform::PreferenceStore> CopyToMemory(const platform::PreferenceStore& from);

}  // namespace tandem
