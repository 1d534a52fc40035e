#pragma once

#include "platform/scene/Component.h"

namespace tandem::platform {

/// Marks the root of a user-interface tree: its object covers the whole screen, and the
/// RectTransforms below it are laid out inside.
class Canvas : public Component {
 public:
  explicit Canvas(GameObject& owner) : Component(owner) {}

  /// Drawing order among canvases: higher draws on top; 0.
  [[nodiscard]] int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingOrder_ = 0;
};

}  // namespace tandem::platform
