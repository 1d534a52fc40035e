/*
 * Computes a user-interface element's rectangle by climbing to its Canvas, then laying each
 * element out inside its parent's result on the way back down.
 */
#include "platform/ui/RectTransform.h"

#include <cassert>

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"

namespace tandem::platform {
namespace {

Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  assert(min.x <= max.x && min.y <= max.y);
  anchorMin_ = min;
  anchorMax_ = max;
}

CanvasRect RectTransform::RectIn(const CanvasRect& parent) const {
  const Vector2 anchorLow = parent.position + Scale(parent.size, anchorMin_);
  const Vector2 anchorHigh = parent.position + Scale(parent.size, anchorMax_);
  const Vector2 size = anchorHigh - anchorLow + size_;
  const Vector2 reference = anchorLow + Scale(anchorHigh - anchorLow, pivot_);
  const Vector2 pivotPoint = reference + anchoredPosition_;
  // With the default fields in an 800 x 600 parent at (0, 0), both anchors fall on (400, 300), so
  // the 100 x 100 rectangle starts at (350, 250).
  return {pivotPoint - Scale(size, pivot_), size};
}

CanvasRect RectTransform::RectInCanvas(const CanvasRect& canvas) const {
  if (gameObject().GetComponent<Canvas>() != nullptr) return canvas;
  const GameObject* parent = gameObject().Parent();
  const RectTransform* parentRect = parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
  // A parent without a RectTransform ends the climb: the element then lies directly in the canvas,
  // whatever sits higher up.
  return RectIn(parentRect == nullptr ? canvas : parentRect->RectInCanvas(canvas));
}

}  // namespace tandem::platform
