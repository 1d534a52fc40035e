#pragma once

#include "platform/scene/Component.h"

namespace tandem {

/// Destroys its object, with its children, a set time after its first frame.
class AutoDestroy : public platform::Component {
 public:
  explicit AutoDestroy(platform::GameObject& owner);
  void OnFirstFrame() override;
  void Destroy();

  /// Seconds from the first frame to the destruction.
  float timeDestroy = 1.0f;
};

}  // namespace tandem
