#pragma once

#include "platform/scene/Component.h"

namespace tandem {

/// Watches the application's focus and tells the pause panel while it is away and when
/// it comes back. It sits on an object that is always active, since the panel is hidden until a
/// pause shows it.
class FocusPause : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;

 private:
  bool wasFocused_ = true;
};

}  // namespace tandem
