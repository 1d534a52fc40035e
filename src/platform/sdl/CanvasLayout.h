#pragma once

#include <vector>

#include "platform/ui/ScreenRect.h"

namespace tandem::platform {

class Canvas;
class GameObject;
class Runtime;

/// Where every element of the user interface lands on the screen this frame, in drawing
/// order: active root canvases by sorting order (then creation), and within a canvas each
/// object before its children, children in child order. Shared by the drawing backend and
/// the pointer hit-test, so that a button is pressed exactly where it is seen.
class CanvasLayout {
 public:
  struct Element {
    const GameObject* object = nullptr;
    /// Pixels, top-left origin, after the local scales of the object and its parents
    /// (each about its own pivot: a popup growing from its centre).
    ScreenRect rect;
    /// Sum of the local z rotations below the canvas, degrees counter-clockwise; turns
    /// the element's own picture only.
    float rotationDegrees = 0.0f;
    /// Screen pixels per canvas unit of the element's canvas, times its scale.
    float pixelsPerUnit = 1.0f;
  };

  /// Lays out for a screen of this size in pixels.
  [[nodiscard]] static CanvasLayout Build(const Runtime& runtime, int screenWidth, int screenHeight);
  /// Screen pixels per canvas unit: its CanvasScaler's factor, or 1 without one.
  [[nodiscard]] static float ScaleFactorOf(const Canvas& canvas, int screenWidth, int screenHeight);

  [[nodiscard]] const std::vector<Element>& Elements() const { return elements_; }
  /// The element drawn for `object`, or null when it is not laid out (hidden, no rect).
  [[nodiscard]] const Element* Find(const GameObject& object) const;

 private:
  std::vector<Element> elements_;
};

}  // namespace tandem::platform
