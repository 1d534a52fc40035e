#pragma once

#include "platform/ui/CanvasRect.h"
#include "platform/scene/Component.h"
#include "platform/Vector2.h"

namespace tandem::platform {

/// Placement of a user-interface element inside its parent's rectangle; the UI tree is the
/// object hierarchy under a Canvas. The anchors mark a point or a span of the parent
/// (0..1 of its width and height); the anchored position moves the pivot away from the
/// anchors' reference point, in canvas units.
class RectTransform : public Component {
 public:
  explicit RectTransform(GameObject& owner) : Component(owner) {}

  [[nodiscard]] Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
  /// Canvas units added to the span of the anchors: with both anchors at one point this is
  /// the whole size; with spread anchors a negative value shrinks the stretched span.
  [[nodiscard]] Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  [[nodiscard]] Vector2 AnchorMin() const { return anchorMin_; }
  [[nodiscard]] Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vector2 min, Vector2 max);
  /// Point of the rectangle that the anchored position places, 0..1 of its own size.
  [[nodiscard]] Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }

  /// This rectangle laid out inside a parent rectangle.
  [[nodiscard]] CanvasRect RectIn(const CanvasRect& parent) const;
  /// This rectangle laid out through every parent up to the Canvas, whose object covers
  /// `canvas` whatever its own fields say. An element without a Canvas above it lays out
  /// in `canvas` too.
  [[nodiscard]] CanvasRect RectInCanvas(const CanvasRect& canvas) const;

 private:
  Vector2 anchoredPosition_{};
  /// Canvas units; 100 x 100.
  Vector2 size_{100.0f, 100.0f};
  /// 0..1 of the parent; the middle.
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  /// 0..1 of the own size; the middle.
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace tandem::platform
