/*
 * Widens a tiled surface until its chosen sides pass the camera's view edges, working from the
 * size and position recorded on the first frame. Each fit starts from those recorded values rather
 * than the current ones, so growth does not add up as the view moves.
 */
#include "presentation/ReachViewEdges.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tandem {

float ReachViewEdges::GrowthFor(float gap, float tile) {
  if (gap <= 0.0f || tile <= 0.0f) return 0.0f;
  // With a gap of 2.3 and a tile of 1 this is (3 + 1) × 1 = 4.
  return (std::ceil(gap / tile) + 1.0f) * tile;
}

void ReachViewEdges::OnFirstFrame() {
  renderer_ = gameObject().GetComponent<platform::Renderer>();
  if (renderer_ == nullptr) return;
  // Recorded before the first fit, which overwrites both size and position.
  baseSize_ = renderer_->Size();
  baseX_ = transform().LocalPosition().x;
  Fit();
}

void ReachViewEdges::OnFrame() { Fit(); }

void ReachViewEdges::Fit() {
  const platform::Camera* camera = platform::Camera::Main(runtime());
  if (renderer_ == nullptr || camera == nullptr) return;
  const float viewX = camera->transform().Position().x;
  // Holds the view's left edge in x and its right edge in y.
  const platform::Vector2 view{viewX - camera->HalfWidth(), viewX + camera->HalfWidth()};
  if (fittedFor_ == view) return;
  fittedFor_ = view;
  // The surface as built, in the world: its block does not move, turn or scale.
  const platform::GameObject* block = gameObject().Parent();
  const float baseCentre = (block != nullptr ? block->transform().Position().x : 0.0f) + baseX_;
  const float growLeft = left ? GrowthFor(baseCentre - baseSize_.x / 2.0f - view.x, tileWidth) : 0.0f;
  const float growRight = right ? GrowthFor(view.y - (baseCentre + baseSize_.x / 2.0f), tileWidth) : 0.0f;
  const float width = baseSize_.x + growLeft + growRight;
  renderer_->SetSize({width, baseSize_.y});
  // The repeat count follows the width, so each picture keeps its size.
  renderer_->material().textureScale.x = width / tileWidth;
  platform::Vector3 at = transform().LocalPosition();
  // Growing 2 on the left and 4 on the right moves the centre by 1, leaving the original stretch
  // in place.
  at.x = baseX_ + (growRight - growLeft) / 2.0f;
  transform().SetLocalPosition(at);
}

}  // namespace tandem
