/*
 * Holds a renderer's material list, which starts with one default entry.
 */
#include "platform/scene/Renderer.h"

#include <utility>

namespace tandem::platform {

Renderer::Renderer(GameObject& owner) : Component(owner), materials_(1) {}

void Renderer::SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }

Material& Renderer::material() {
  if (materials_.empty()) materials_.emplace_back();
  // SetMaterials replaces the elements, so a reference kept from here then dangles.
  return materials_.front();
}

}  // namespace tandem::platform
