#include "presentation/ScrollTexture.h"

#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Application.h"

namespace tandem {

void ScrollTexture::OnFirstFrame() { rend = gameObject().GetComponent<platform::Renderer>(); }

void ScrollTexture::OnFrame() {
  // The offset only shows when drawn and follows from the clock alone.
  if (rend == nullptr || !runtime().DrawsFrames()) return;
  // Reduced motion holds the background where it starts.
  const auto t = runtime().App().ReducedMotion() ? 0.0f : static_cast<float>(runtime().Time().Now().Value());
  rend->material().mainTextureOffset = {t * scrollX, t * scrollY};
}

}  // namespace tandem
