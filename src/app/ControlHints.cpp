#include "app/ControlHints.h"

#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"

namespace tandem {

void ControlHints::OnFrame() {
  const platform::Input::Device device = runtime().Inputs().LastDevice();
  if (shown_ == device) return;
  shown_ = device;
  for (const Hint& hint : hints)
    if (hint.label != nullptr) hint.label->SetText(hint.texts[static_cast<std::size_t>(device)]);
}

}  // namespace tandem
