#pragma once

#include <cstddef>
#include <vector>

#include "platform/Color.h"
#include "platform/scene/Sprite.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace tandem::platform {

class Component;
class Runtime;

/// What one frame draws in the world, back to front: visible sprite renderers, renderer
/// materials and live particles, ordered by sorting order and, within one order, by the
/// creation order of their objects (then of the components on an object). Items with an
/// empty picture draw nothing and are left out. User-interface drawing is not included.
class DrawList {
 public:
  enum class Kind { Sprite, Surface, Particle };

  /// One picture to draw, with everything a backend needs and nothing it must look up.
  struct Item {
    Kind kind = Kind::Sprite;
    /// The component that asked for it (a SpriteRenderer, Renderer or ParticleEffect).
    const Component* source = nullptr;
    Sprite picture;
    /// World position of the picture's centre.
    Vector3 position;
    /// World rotation about z, degrees counter-clockwise.
    float rotationZ = 0.0f;
    /// World scale applied on top of `size`.
    Vector3 scale{1.0f, 1.0f, 1.0f};
    /// World units covered before `scale`.
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    Color color = Color::White();
    int sortingOrder = 0;
    /// Surfaces only: texture shift in texture sizes and repetitions across the surface.
    Vector2 textureOffset{};
    Vector2 textureScale{1.0f, 1.0f};
  };

  /// Collects the items of the runtime's live objects at the current game time.
  [[nodiscard]] static DrawList Build(const Runtime& runtime);

  [[nodiscard]] const std::vector<Item>& Items() const { return items_; }
  [[nodiscard]] std::size_t Size() const { return items_.size(); }
  [[nodiscard]] const Item& operator[](std::size_t index) const { return items_[index]; }

 private:
  std::vector<Item> items_;
};

}  // namespace tandem::platform
