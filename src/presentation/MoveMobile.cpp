#include "presentation/MoveMobile.h"

#include "platform/CanvasScaler.h"
#include "platform/Runtime.h"
#include "presentation/ScreenShape.h"

namespace tandem {

void MoveMobile::OnCreate() {
  height = static_cast<float>(runtime().Display().Height());
  width = static_cast<float>(runtime().Display().Width());
  uiScaler = gameObject().GetComponent<platform::CanvasScaler>();
  if (uiScaler != nullptr) uiScaler->SetMatchWidthOrHeight(width / height > ScreenShape::kReferenceAspect ? 1.0f : 0.0f);
}

}  // namespace tandem
