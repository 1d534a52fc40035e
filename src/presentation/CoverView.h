#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/Vector2.h"

namespace tandem {

namespace platform {
class Camera;
class Renderer;
}  // namespace platform

/// Keeps a background covering the whole view of the main camera, whatever the screen's
/// shape: the object stays centred on the view, and when the view reaches past its edges
/// (a tall window, a very wide one) it grows evenly until it covers the view again. Even
/// growth keeps the picture's proportions; it never shrinks below its size in the scene.
/// A picture repeated across the surface (and scrolled through it) grows until one
/// repeat alone covers the view, so no part of it (a sun, a moon) is ever seen twice.
class CoverView : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  /// The even scale that makes a surface of `size` at `centre` cover the view of
  /// `halfWidth` × `halfHeight` about `viewCentre`; at least 1.
  [[nodiscard]] static float ScaleToCover(float sizeX, float sizeY, float centreX, float centreY, float viewCentreX,
                                          float viewCentreY, float halfWidth, float halfHeight);
  /// The even scale that makes one repeat of `tileX` × `tileY` span a view of
  /// `halfWidth` × `halfHeight` with kTileReach to spare; at least 1.
  [[nodiscard]] static float ScaleForTile(float tileX, float tileY, float halfWidth, float halfHeight);
  /// How often the renderer's materials repeat their picture across it, the most of any; 1 for none.
  [[nodiscard]] static platform::Vector2 Repeats(const platform::Renderer& renderer);

  /// How much more than the view one repeat spans, so that a picture scrolled through it
  /// never shows the same row at both edges; 1.02.
  static constexpr float kTileReach = 1.02f;

 private:
  /// Everything the fit reads. The object's own pose counts through its revision, which
  /// moves when it or an ancestor is moved, scaled or re-parented.
  struct Inputs {
    const platform::Renderer* renderer;
    const platform::Camera* camera;
    /// The camera's world x and y and its half width and height, world units.
    float viewX, viewY, halfWidth, halfHeight;
    platform::Vector2 size;
    platform::Vector2 repeats;
    std::uint64_t revision;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };

  void Fit();

  /// The object's scale in the scene, recorded on the first frame.
  float baseScale_ = 1.0f;
  /// The inputs of the last fit, the revision as the fit left it: while none of them
  /// changes, a new fit would find the object centred and scaled already.
  std::optional<Inputs> fittedFor_;
};

}  // namespace tandem
