/*
 * Sizes and raises an orthographic camera so that the level and the strip above it fit the screen.
 * The first frame records the level's half height and centre from the scene, and each fit starts
 * from those records, so repeated fits do not add up. Later frames refit only when the screen's
 * size differs from the last one seen.
 */
#include "presentation/CameraController.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "presentation/ScreenShape.h"

namespace tandem {

CameraController::Fit CameraController::FitFor(float aspect, float levelHalfHeight, float strip) {
  const float framedHalfHeight = levelHalfHeight + strip * 0.5f;
  const float framedHalfWidth = LevelHalfWidth(levelHalfHeight);
  // The larger need wins. With half height 13 and no strip, a 4:3 screen needs 23.11 / 1.333 =
  // 17.33; the offset is then 4.33, which leaves the bottom edge at 4.33 - 17.33 = -13.
  const float size = std::max(framedHalfHeight, framedHalfWidth / aspect);
  // Extra height goes above the level: it keeps standing on the bottom edge, so the
  // ground never ends above the screen's edge with sky beneath it.
  return {size, strip * 0.5f + (size - framedHalfHeight)};
}

float CameraController::LevelHalfWidth(float levelHalfHeight) { return levelHalfHeight * ScreenShape::kReferenceAspect; }

void CameraController::OnFirstFrame() {
  // Must be read before Refit, which overwrites both the camera's size and its height.
  if (const auto* camera = gameObject().GetComponent<platform::Camera>()) levelHalfHeight_ = camera->OrthographicSize();
  levelCentreY_ = transform().Position().y;
  Refit();
}

void CameraController::OnFrame() {
  const auto& screen = runtime().Display();
  if (screen.Width() != fittedWidth_ || screen.Height() != fittedHeight_) Refit();
}

void CameraController::Refit() {
  const auto& screen = runtime().Display();
  // Noted before the checks below, so a fit that cannot be made is not tried again until the size
  // changes.
  fittedWidth_ = screen.Width();
  fittedHeight_ = screen.Height();
  auto* camera = gameObject().GetComponent<platform::Camera>();
  if (camera == nullptr || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  const float aspect = static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_);
  const Fit fit = FitFor(aspect, levelHalfHeight_, hudStrip);
  camera->SetOrthographicSize(fit.orthographicSize);
  platform::Vector3 position = transform().Position();
  position.y = levelCentreY_ + fit.offsetY;
  transform().SetPosition(position);
}

}  // namespace tandem
