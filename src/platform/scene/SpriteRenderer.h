#pragma once

#include <utility>

#include "platform/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"
#include "platform/Vector2.h"

namespace tandem::platform {

/// Draws one picture in the world, centred on its object and turned and scaled with it.
/// Pure data: the drawing backend reads it through DrawList.
class SpriteRenderer final : public Component {
 public:
  using Component::Component;

  [[nodiscard]] const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  /// Mirrored left to right; the art itself faces right.
  [[nodiscard]] bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  [[nodiscard]] Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  [[nodiscard]] Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  /// Drawn this frame: enabled, and the object active through all its parents.
  [[nodiscard]] bool Visible() const { return IsActiveAndEnabled(); }

 private:
  Sprite sprite_;
  /// Horizontal mirror; false.
  bool flipX_ = false;
  /// Drawing order, higher in front; 0.
  int sortingOrder_ = 0;
  /// Tint multiplied into the picture; white.
  Color color_ = Color::White();
  /// World units the picture is stretched over before the object's scale; 1 x 1.
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace tandem::platform
