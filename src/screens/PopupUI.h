#pragma once

#include "platform/scene/Component.h"

namespace tandem {

/// A popup with nothing of its own to keep (the controls card, the question whether to
/// quit): it pops in when opened and out when closed; what its other buttons do is wired
/// with the scene.
class PopupUI : public platform::Component {
 public:
  using Component::Component;

  void OnStart();
  void PressedBackBtn();

  /// The box the pop-in and pop-out scale.
  platform::GameObject* popup = nullptr;
};

}  // namespace tandem
