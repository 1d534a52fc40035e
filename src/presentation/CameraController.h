#pragma once

#include "platform/Component.h"

namespace tandem {

/// On screens narrower than 16:9, widens the camera's view so the whole 16:9 width of a
/// level stays visible; the view grows in height instead. Acts once, on the first frame.
class CameraController : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;

  /// Half the visible height of a 16:9 screen, world units; 13.
  static constexpr float kReferenceHalfHeight = 13.0f;
};

}  // namespace tandem
