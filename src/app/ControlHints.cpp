/*
 * Rewrites the hint labels for the input device used last, comparing device and map revision on
 * each frame so that texts are built only on a change.
 */
#include "app/ControlHints.h"

#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "app/ControlMap.h"
#include "app/PlayerControls.h"

namespace tandem {

void ControlHints::OnFrame() {
  const platform::Input::Device device = runtime().Inputs().LastDevice();
  const int revision = controls != nullptr ? controls->Revision() : 0;
  // shown_ starts empty, so the first frame never returns here.
  if (shown_ == device && shownRevision_ == revision) return;
  shown_ = device;
  shownRevision_ = revision;
  const ControlMap& map = controls != nullptr ? controls->Map() : ControlMap::Defaults();
  for (const Hint& hint : hints)
    if (hint.label != nullptr && hint.texts) hint.label->SetText(hint.texts(map)[static_cast<std::size_t>(device)]);
}

}  // namespace tandem
