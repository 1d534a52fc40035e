#include "presentation/ScrollTexture.h"

#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"

namespace tandem {

void ScrollTexture::OnFirstFrame() { rend = gameObject().GetComponent<platform::Renderer>(); }

void ScrollTexture::OnFrame() {
  // The offset only shows when drawn and follows from the clock alone.
  if (rend == nullptr || !runtime().DrawsFrames()) return;
  const auto t = static_cast<float>(runtime().Time().Now().Value());
  rend->material().mainTextureOffset = {t * scrollX, t * scrollY};
}

}  // namespace tandem
