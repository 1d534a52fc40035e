#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/Vector2.h"

namespace tandem {

namespace platform {
class Renderer;
}

/// Stretches a surface of repeated pictures (a ground block's earth or grass) sideways to
/// the main camera's view, for ground that reaches the level's edge: on a window of any
/// shape that ground goes on to the screen's border. It grows by whole repeats on the
/// left, so the pictures stay where they are on the block. Only the art grows: the block's
/// collider is another object's.
class ReachViewEdges : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  /// Which sides reach out to the view.
  bool left = false;
  bool right = false;
  /// World units one repeat of the picture spans across; 1.
  float tileWidth = 1.0f;

  /// How far a side must grow to pass a view edge that lies `gap` world units beyond it,
  /// in whole repeats of `tile`, and one more so that no sliver of the edge shows.
  [[nodiscard]] static float GrowthFor(float gap, float tile);

 private:
  void Fit();

  platform::Renderer* renderer_ = nullptr;
  /// The surface as the level built it: its size and its centre along x, local.
  platform::Vector2 baseSize_{};
  float baseX_ = 0.0f;
  /// The view edges of the last fit, world x.
  std::optional<platform::Vector2> fittedFor_;
};

}  // namespace tandem
