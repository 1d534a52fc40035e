#pragma once

#include "platform/Color.h"
#include "platform/scene/Component.h"
#include "platform/Vector3.h"

namespace tandem::platform {

/// An orthographic view of the world, centred on its object's position and looking down
/// -z. Its rotation is ignored: the scene's cameras never turn. Screen points are pixels
/// of runtime().Display() with the origin at the bottom-left corner and y up; their z is
/// the distance in front of the camera.
class Camera final : public Component {
 public:
  /// Half the visible height by default, world units.
  static constexpr float kDefaultOrthographicSize = 5.0f;
  /// Tag of the object whose camera Main returns.
  static constexpr const char* kMainCameraTag = "MainCamera";

  /// Joins the runtime's list of cameras, which Main searches.
  explicit Camera(GameObject& owner);
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  /// Half the visible height, world units; the visible half width follows from Aspect().
  [[nodiscard]] float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  [[nodiscard]] Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  /// Screen width over height, from the display's pixel size.
  [[nodiscard]] float Aspect() const;
  /// Half the visible width, world units.
  [[nodiscard]] float HalfWidth() const { return orthographicSize_ * Aspect(); }

  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;

  /// The active camera of an object tagged "MainCamera"; else the first active camera;
  /// else null.
  [[nodiscard]] static Camera* Main(const Runtime& runtime);

 private:
  /// Half the visible height, world units; 5.
  float orthographicSize_ = kDefaultOrthographicSize;
  /// Colour behind everything drawn; a dark blue-grey.
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace tandem::platform
