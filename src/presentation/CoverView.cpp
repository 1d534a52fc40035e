/*
 * Keeps an object centred on the main camera and large enough to fill its view. Each frame gathers
 * the inputs of the fit and stops early when they equal those of the last one. Otherwise the
 * object is moved first and then scaled, by the larger of two needs: the whole picture covering
 * the view, and a single texture tile reaching far enough across it.
 */
#include "presentation/CoverView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tandem {

float CoverView::ScaleToCover(float sizeX, float sizeY, float centreX, float centreY, float viewCentreX,
                              float viewCentreY, float halfWidth, float halfHeight) {
  if (sizeX <= 0.0f || sizeY <= 0.0f) return 1.0f;
  // The farther edge of the view decides: a picture 10 wide at 0, seen from 2 with half width 8,
  // needs 2 * (2 + 8) / 10 = 2.
  const float needX = 2.0f * (std::abs(viewCentreX - centreX) + halfWidth) / sizeX;
  const float needY = 2.0f * (std::abs(viewCentreY - centreY) + halfHeight) / sizeY;
  // The floor of 1 means a picture is enlarged but never shrunk below its base scale.
  return std::max({1.0f, needX, needY});
}

float CoverView::ScaleForTile(float tileX, float tileY, float halfWidth, float halfHeight) {
  if (tileX <= 0.0f || tileY <= 0.0f) return 1.0f;
  return std::max({1.0f, 2.0f * halfWidth * kTileReach / tileX, 2.0f * halfHeight * kTileReach / tileY});
}

platform::Vector2 CoverView::Repeats(const platform::Renderer& renderer) {
  platform::Vector2 repeats{1.0f, 1.0f};
  // The largest repeat of any material gives the smallest tile, the one that needs the most
  // scaling.
  for (const platform::Material& material : renderer.Materials())
    repeats = {std::max(repeats.x, std::abs(material.textureScale.x)), std::max(repeats.y, std::abs(material.textureScale.y))};
  return repeats;
}

void CoverView::OnFirstFrame() {
  // The x scale stands for both axes, without its sign, because Fit writes one scale to x and y
  // alike.
  baseScale_ = std::abs(transform().LocalScale().x);
  if (baseScale_ <= 0.0f) baseScale_ = 1.0f;
  Fit();
}

void CoverView::OnFrame() { Fit(); }

void CoverView::Fit() {
  const auto* renderer = gameObject().GetComponent<platform::Renderer>();
  const platform::Camera* camera = platform::Camera::Main(runtime());
  if (renderer == nullptr || camera == nullptr) return;
  const platform::Vector3 view = camera->transform().Position();
  Inputs inputs{renderer,         camera, view.x, view.y, camera->HalfWidth(), camera->OrthographicSize(),
                renderer->Size(), Repeats(*renderer), gameObject().Revision()};
  if (fittedFor_ == inputs) return;
  platform::Vector3 centre = transform().Position();
  if (centre.x != view.x || centre.y != view.y) {
    centre.x = view.x;
    centre.y = view.y;
    transform().SetPosition(centre);
  }
  const platform::Vector2 size = renderer->Size();
  const platform::Vector2 repeats = inputs.repeats;
  // Both needs are measured at the base scale, not the current one, so an earlier enlargement does
  // not feed into the next.
  const float scale =
      baseScale_ * std::max(ScaleToCover(size.x * baseScale_, size.y * baseScale_, centre.x, centre.y, view.x, view.y,
                                         camera->HalfWidth(), camera->OrthographicSize()),
                            ScaleForTile(size.x * baseScale_ / repeats.x, size.y * baseScale_ / repeats.y,
                                         camera->HalfWidth(), camera->OrthographicSize()));
  const platform::Vector3 current = transform().LocalScale();
  if (current.x != scale || current.y != scale) transform().SetLocalScale({scale, scale, current.z});
  // Read again after the writes above, so that a revision they changed does not look like an
  // outside change on the next frame and cause another fit.
  inputs.revision = gameObject().Revision();
  fittedFor_ = inputs;
}

}  // namespace tandem
