/*
 * Enlarges panels on a large canvas as far as their contents leave room. When the canvas size
 * changes, OnFrame measures how far each panel's contents reach from the canvas middle and turns
 * that into a scale. fittedFor_ keeps the last size handled, so frames without a change measure
 * nothing.
 */
#include "screens/PanelFit.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"

namespace tandem {
namespace {

/// Whether `rect` covers its whole parent: a dimmer or backdrop, not contents.
bool Stretched(const platform::RectTransform& rect) {
  return rect.AnchorMin() == platform::Vector2{0.0f, 0.0f} && rect.AnchorMax() == platform::Vector2{1.0f, 1.0f};
}

// Widens reach to the farthest edge on either side of the middle: on a canvas 1000 wide, a rect
// from 300 to 900 reaches 400. A stretched child is not measured itself, but its children are, so
// a box inside a dimmer still counts.
void Extend(const platform::GameObject& object, const platform::CanvasRect& canvas, platform::Vector2& reach) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const platform::GameObject& child = object.Child(i);
    if (const auto* rect = child.GetComponent<platform::RectTransform>(); rect != nullptr && !Stretched(*rect)) {
      const platform::CanvasRect r = rect->RectInCanvas(canvas);
      const platform::Vector2 middle = canvas.Center();
      reach.x = std::max({reach.x, std::abs(r.Min().x - middle.x), std::abs(r.Max().x - middle.x)});
      reach.y = std::max({reach.y, std::abs(r.Min().y - middle.y), std::abs(r.Max().y - middle.y)});
    }
    Extend(child, canvas, reach);
  }
}

}  // namespace

// The short side proposes a scale and each axis may lower it: with 600 units between middle and
// margin, a reach of 400 allows at most 1.5. An axis with no reach sets no limit, and the result
// never drops below 1.
float PanelFit::ScaleFor(platform::Vector2 canvas, platform::Vector2 reach) {
  float scale = std::min(canvas.x, canvas.y) / kReferenceShortSide;
  if (reach.x > 0.0f) scale = std::min(scale, (canvas.x * 0.5f - kMargin) / reach.x);
  if (reach.y > 0.0f) scale = std::min(scale, (canvas.y * 0.5f - kMargin) / reach.y);
  return std::max(1.0f, scale);
}

platform::Vector2 PanelFit::Reach(const platform::GameObject& panel, const platform::CanvasRect& canvas) {
  platform::Vector2 reach{};
  Extend(panel, canvas, reach);
  return reach;
}

void PanelFit::OnFrame() {
  const platform::Screen& screen = runtime().Display();
  const auto* scaler = gameObject().GetComponent<platform::CanvasScaler>();
  const float factor = scaler != nullptr ? scaler->ScaleFactor(screen.Width(), screen.Height()) : 1.0f;
  // Returning before fittedFor_ is set lets a later frame try again.
  if (factor <= 0.0f) return;
  const platform::Vector2 canvas{static_cast<float>(screen.Width()) / factor, static_cast<float>(screen.Height()) / factor};
  if (canvas == fittedFor_) return;
  fittedFor_ = canvas;
  const platform::CanvasRect area{{0.0f, 0.0f}, canvas};
  float shared = 0.0f;
  for (const platform::GameObject* panel : together) {
    if (panel == nullptr) continue;
    const float scale = ScaleFor(canvas, Reach(*panel, area));
    // Zero means no panel measured yet; real scales are at least 1.
    shared = shared == 0.0f ? scale : std::min(shared, scale);
  }
  for (platform::GameObject* panel : panels) {
    if (panel == nullptr) continue;
    const bool grouped = std::find(together.begin(), together.end(), panel) != together.end();
    const float scale = grouped ? shared : ScaleFor(canvas, Reach(*panel, area));
    panel->transform().SetLocalScale({scale, scale, 1.0f});
  }
}

}  // namespace tandem
