/*
 * Works out where user interface elements land on the screen, in drawing order. Build collects the
 * enabled canvases, sorts them and measures the screen in each one's units; a Walk then descends
 * through the canvas's objects, handing down the scale map and rotation gathered so far and
 * appending to the shared element list. Find searches that finished list by object.
 */
#include "platform/sdl/CanvasLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

/// Canvas-space scale about points: p -> scale * p + offset, per axis.
struct Affine {
  Vector2 scale{1.0f, 1.0f};
  Vector2 offset{};

  [[nodiscard]] Vector2 Apply(Vector2 p) const { return {scale.x * p.x + offset.x, scale.y * p.y + offset.y}; }
  /// This map after a scale of `s` about `pivot`.
  [[nodiscard]] Affine ScaledAbout(Vector2 pivot, Vector2 s) const {
    // The offset keeps the pivot in place: scaling by 2 about x = 100 gives offset 100 - 200 =
    // -100, and 2 * 100 - 100 is 100 again.
    const Affine local{s, {pivot.x - s.x * pivot.x, pivot.y - s.y * pivot.y}};
    // The new scale acts first and this map second, so the new offset has to pass through Apply as
    // well.
    return {{scale.x * local.scale.x, scale.y * local.scale.y}, Apply(local.offset)};
  }
  [[nodiscard]] CanvasRect Apply(const CanvasRect& r) const {
    const Vector2 a = Apply(r.Min());
    const Vector2 b = Apply(r.Max());
    // A negative scale swaps the corners; sorting them keeps the size from going negative.
    const Vector2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {low, high - low};
  }
};

struct Walk {
  const CanvasRect canvas;
  const float scaleFactor;
  const int screenHeight;
  std::vector<CanvasLayout::Element>& out;

  void Visit(const GameObject& object, const Affine& parentMap, float parentRotation) const {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveSelf()) return;
    Affine map = parentMap;
    const float rotation = parentRotation + object.transform().LocalEulerAngles().z;
    const auto* rt = object.GetComponent<RectTransform>();
    const bool isCanvas = object.GetComponent<Canvas>() != nullptr;
    // An object with neither component gets no element and its scale is not applied, yet its
    // rotation still passes on to its children.
    if (rt != nullptr || isCanvas) {
      const CanvasRect own = rt != nullptr ? rt->RectInCanvas(canvas) : canvas;
      const Vector2 pivot = rt != nullptr ? rt->Pivot() : Vector2{0.5f, 0.5f};
      const Vector2 pivotPoint{own.position.x + own.size.x * pivot.x, own.position.y + own.size.y * pivot.y};
      const Vector3 s = object.transform().LocalScale();
      // The canvas object itself is never scaled: it always covers the screen.
      if (!isCanvas) map = map.ScaledAbout(pivotPoint, {s.x, s.y});
      const CanvasRect placed = map.Apply(own);
      out.push_back({&object, placed.ToScreen(scaleFactor, screenHeight), rotation,
                     scaleFactor * std::abs(map.scale.y)});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const GameObject& child = object.Child(i);
      // A nested canvas is a root of its own, drawn in canvas order.
      if (child.GetComponent<Canvas>() != nullptr) continue;
      Visit(child, map, rotation);
    }
  }
};

}  // namespace

float CanvasLayout::ScaleFactorOf(const Canvas& canvas, int screenWidth, int screenHeight) {
  const auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
  return scaler != nullptr ? scaler->ScaleFactor(screenWidth, screenHeight) : 1.0f;
}

CanvasLayout CanvasLayout::Build(const Runtime& runtime, int screenWidth, int screenHeight) {
  CanvasLayout layout;
  if (screenWidth <= 0 || screenHeight <= 0) return layout;
  std::vector<const Canvas*> canvases;
  for (const Component* c : runtime.AllComponents()) {
    const auto* canvas = dynamic_cast<const Canvas*>(c);
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
    canvases.push_back(canvas);
  }
  // Stable, so canvases with equal sorting order stay in the order the runtime lists them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  for (const Canvas* canvas : canvases) {
    const float scale = ScaleFactorOf(*canvas, screenWidth, screenHeight);
    // A 1280x720 screen at factor 2 is a canvas area of 640x360 units.
    const CanvasRect area{{0.0f, 0.0f},
                          {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale}};
    const Walk walk{area, scale, screenHeight, layout.elements_};
    // Starting from the identity map and zero rotation means that a nested canvas inherits neither
    // from the objects above it.
    walk.Visit(canvas->gameObject(), Affine{}, 0.0f);
  }
  return layout;
}

const CanvasLayout::Element* CanvasLayout::Find(const GameObject& object) const {
  for (const Element& e : elements_)
    if (e.object == &object) return &e;
  return nullptr;
}

}  // namespace tandem::platform
