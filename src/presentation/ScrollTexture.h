#pragma once

#include "platform/scene/Component.h"

namespace tandem {

namespace platform {
class Renderer;
}

/// Scrolls the main texture of its renderer's material at a constant speed. The offset
/// is absolute (speed × game time), so a changed speed acts as if set from time 0; frames
/// nobody draws (Runtime::DrawsFrames) leave it to the next drawn one. With reduced motion
/// (Application) the texture stays at its start.
class ScrollTexture : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  /// Texture widths per second along x; default 0.5.
  float scrollX = 0.5f;
  /// Texture heights per second along y; default 0.5 (the level sets it per level).
  float scrollY = 0.5f;
  platform::Renderer* rend = nullptr;
};

}  // namespace tandem
