/*
 * Turns the runtime's active objects into a flat list of pictures sorted for drawing. Build hands
 * each live sprite renderer, renderer or particle effect to the helper for its type, which appends
 * zero or more items to one shared vector, and then sorts that vector. Items keep a bare pointer
 * to their source component, so that pointer may be followed only while the component exists.
 */
#include "platform/scene/DrawList.h"

#include <algorithm>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace tandem::platform {
namespace {

// Fills the fields that come from the source's transform; whatever the caller then leaves unset
// keeps its Item default.
DrawList::Item Placed(const Component& source, DrawList::Kind kind) {
  const Transform& t = source.transform();
  DrawList::Item item;
  item.kind = kind;
  item.source = &source;
  item.position = t.Position();
  item.rotationZ = t.EulerAngles().z;
  item.scale = t.LossyScale();
  return item;
}

void AddSprite(const SpriteRenderer& sprite, std::vector<DrawList::Item>& out) {
  if (!sprite.Visible() || sprite.GetSprite().Empty()) return;
  DrawList::Item item = Placed(sprite, DrawList::Kind::Sprite);
  item.picture = sprite.GetSprite();
  item.size = sprite.Size();
  item.flipX = sprite.FlipX();
  item.color = sprite.GetColor();
  item.sortingOrder = sprite.SortingOrder();
  out.push_back(std::move(item));
}

void AddSurface(const Renderer& renderer, std::vector<DrawList::Item>& out) {
  if (!renderer.Visible()) return;
  // One item per textured material: three materials, one of them without a texture, give two items
  // at the same place, in material order.
  for (const Material& material : renderer.Materials()) {
    if (material.texture.Empty()) continue;
    DrawList::Item item = Placed(renderer, DrawList::Kind::Surface);
    item.picture = material.texture;
    item.size = renderer.Size();
    item.color = material.color;
    item.sortingOrder = renderer.SortingOrder();
    item.textureOffset = material.mainTextureOffset;
    item.textureScale = material.textureScale;
    out.push_back(std::move(item));
  }
}

void AddParticles(const ParticleEffect& effect, Seconds now, std::vector<DrawList::Item>& out) {
  if (!effect.IsActiveAndEnabled() || effect.sprite.Empty()) return;
  for (const ParticleEffect::Particle& p : effect.ActiveParticles(now)) {
    // Placed is not used here: a particle brings its own world position, and rotation and scale
    // keep their defaults, so the effect's transform does not resize it.
    DrawList::Item item;
    item.kind = DrawList::Kind::Particle;
    item.source = &effect;
    item.picture = effect.sprite;
    item.position = p.position;
    item.size = {p.size, p.size};
    item.color = effect.color;
    // A tint alpha of 0.8 on a particle faded to 0.5 draws at 0.4.
    item.color.a *= p.alpha;
    item.sortingOrder = effect.sortingOrder;
    out.push_back(std::move(item));
  }
}

}  // namespace

DrawList DrawList::Build(const Runtime& runtime) {
  DrawList list;
  const Seconds now = runtime.Time().Now();
  for (const GameObject* object : runtime.AllObjects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      if (component->IsDestroyed()) continue;
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get()))
        AddSprite(*sprite, list.items_);
      else if (const auto* renderer = dynamic_cast<const Renderer*>(component.get()))
        AddSurface(*renderer, list.items_);
      else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get()))
        AddParticles(*effect, now, list.items_);
    }
  }
  // The sort must be stable: with orders 1, 0, 1 the two items of order 1 keep the sequence in
  // which they were collected.
  std::stable_sort(list.items_.begin(), list.items_.end(),
                   [](const Item& a, const Item& b) { return a.sortingOrder < b.sortingOrder; });
  return list;
}

}  // namespace tandem::platform
