#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/physics/Material.h"
#include "platform/Vector2.h"

namespace tandem::platform {

/// A textured rectangle in the world (the level background), centred on its object.
/// Each material is drawn over the one before it, in list order.
class Renderer final : public Component {
 public:
  explicit Renderer(GameObject& owner);

  [[nodiscard]] const std::vector<Material>& Materials() const { return materials_; }
  /// Replaces the whole list with copies; later changes to `materials` do not show here.
  void SetMaterials(std::vector<Material> materials);
  /// This renderer's own first material, for changing it in place (offset scrolling).
  /// An empty list gets a default material first.
  [[nodiscard]] Material& material();

  [[nodiscard]] Vector2 Size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Drawn this frame: enabled, and the object active through all its parents.
  [[nodiscard]] bool Visible() const { return IsActiveAndEnabled(); }

 private:
  std::vector<Material> materials_;
  /// World units covered before the object's scale; 1 x 1.
  Vector2 size_{1.0f, 1.0f};
  /// Drawing order, higher in front; 0.
  int sortingOrder_ = 0;
};

}  // namespace tandem::platform
