/*
 * Converts between screen pixels and world units for an orthographic view and picks the main
 * camera. Both conversions pass through a range of -1 to 1 across the display, scaled by half the
 * visible width or height, so each undoes the other. Cameras list themselves in the runtime, where
 * Main finds them.
 */
#include "platform/scene/Camera.h"

#include <cassert>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"

namespace tandem::platform {

Camera::Camera(GameObject& owner) : Component(owner) { runtime().cameras_.push_back(this); }

// The list holds plain pointers, so leaving it here keeps Main from reaching a freed camera.
Camera::~Camera() { std::erase(runtime().cameras_, this); }

float Camera::Aspect() const {
  const Screen& screen = runtime().Display();
  assert(screen.Width() > 0 && screen.Height() > 0);
  return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Screen& display = runtime().Display();
  const Vector3 centre = transform().Position();
  // On an 800 pixel wide display, x = 600 gives u = 0.5, halfway from the centre to the right
  // edge.
  const float u = screen.x / static_cast<float>(display.Width()) * 2.0f - 1.0f;
  const float v = screen.y / static_cast<float>(display.Height()) * 2.0f - 1.0f;
  return {centre.x + u * HalfWidth(), centre.y + v * orthographicSize_, centre.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Screen& display = runtime().Display();
  const Vector3 centre = transform().Position();
  const float u = (world.x - centre.x) / HalfWidth();
  const float v = (world.y - centre.y) / orthographicSize_;
  return {(u + 1.0f) * 0.5f * static_cast<float>(display.Width()),
          (v + 1.0f) * 0.5f * static_cast<float>(display.Height()), world.z - centre.z};
}

Camera* Camera::Main(const Runtime& runtime) {
  Camera* firstActive = nullptr;
  // Layouts ask for it every frame: search the cameras, not every component.
  for (Camera* camera : runtime.cameras_) {
    if (!camera->IsActiveAndEnabled()) continue;
    // A tagged camera wins wherever it stands in the list, so the first active one is only
    // remembered until the search ends.
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    if (firstActive == nullptr) firstActive = camera;
  }
  return firstActive;
}

}  // namespace tandem::platform
