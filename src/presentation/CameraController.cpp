#include "presentation/CameraController.h"

#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "presentation/ScreenShape.h"

namespace tandem {

void CameraController::OnFirstFrame() {
  const auto& screen = runtime().Display();
  const float r = (static_cast<float>(screen.Width()) / static_cast<float>(screen.Height())) / ScreenShape::kReferenceAspect;
  if (r >= 1.0f) return;
  if (auto* camera = gameObject().GetComponent<platform::Camera>()) camera->SetOrthographicSize(kReferenceHalfHeight / r);
}

}  // namespace tandem
