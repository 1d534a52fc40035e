#pragma once

#include <vector>

#include "level/MaterialBG.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Prefab.h"

namespace tandem {

/// Everything the scenes are dressed with that is data rather than code: level
/// templates, background looks and sounds. Built once at start-up.
struct GameContent {
  std::vector<platform::Prefab> levels;
  std::vector<MaterialBG> backgrounds;
  std::vector<platform::AudioClip> music;
  /// One clip per entry of clip_names::kEffectClips, in its order.
  std::vector<platform::AudioClip> effects;
};

}  // namespace tandem
