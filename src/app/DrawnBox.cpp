/*
 * Computes world boxes around what is drawn, from the size and transform of each visible picture.
 * Of joins the boxes of an object's sprite and other renderers, and RiddenBy joins the results of
 * Of for the obstacle pieces a character stands on. An empty optional means nothing found yet, so
 * the first box is taken as it is and not joined with one at the origin.
 */
#include "app/DrawnBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/PlayerController.h"
#include "obstacles/Obstacle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace tandem {
namespace {

/// The box around a picture of `size` centred on `transform`, turned as it is.
WorldBox Turned(const platform::Transform& transform, platform::Vector2 size) {
  const platform::Vector3 scale = transform.LossyScale();
  // Half sizes, with abs because a mirrored picture has a negative scale.
  const float w = size.x * std::abs(scale.x) * 0.5f, h = size.y * std::abs(scale.y) * 0.5f;
  constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
  const float angle = transform.EulerAngles().z * kRadiansPerDegree;
  const float c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
  // Each half extent adds up what both sides reach along that axis: with w 2 and h 1, a turn of 90
  // degrees gives halfX 1 and halfY 2.
  const float halfX = w * c + h * s, halfY = w * s + h * c;
  const platform::Vector3 at = transform.Position();
  return {at.x - halfX, at.y - halfY, at.x + halfX, at.y + halfY};
}

template <class Picture>
void AddPictures(const platform::GameObject& object, std::optional<WorldBox>& box) {
  std::vector<Picture*> pictures;
  object.GetComponentsInChildren(pictures);
  for (const Picture* picture : pictures) {
    if (!picture->Visible()) continue;
    const WorldBox one = Turned(picture->transform(), picture->Size());
    box = box ? box->Union(one) : one;
  }
}

bool InObstacle(const platform::GameObject& object) {
  // The Obstacle may sit on a parent of the piece stood on, so the search climbs to the root.
  for (const platform::GameObject* o = &object; o != nullptr; o = o->Parent())
    if (o->GetComponent<Obstacle>() != nullptr) return true;
  return false;
}

}  // namespace

WorldBox WorldBox::Union(const WorldBox& other) const {
  return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
          std::max(top, other.top)};
}

std::optional<WorldBox> DrawnBox::Of(const platform::GameObject& object) {
  std::optional<WorldBox> box;
  AddPictures<platform::SpriteRenderer>(object, box);
  AddPictures<platform::Renderer>(object, box);
  return box;
}

std::optional<WorldBox> DrawnBox::RiddenBy(const PlayerController& character) {
  std::optional<WorldBox> box;
  for (const platform::Ref<platform::GameObject>& under : character.StandsOn()) {
    const platform::GameObject* object = under.Get();
    if (object == nullptr || !InObstacle(*object)) continue;
    if (const auto drawn = Of(*object)) box = box ? box->Union(*drawn) : *drawn;
  }
  return box;
}

}  // namespace tandem
