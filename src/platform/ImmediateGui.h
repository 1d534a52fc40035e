#pragma once

namespace tandem::platform {

/// Immediate-mode drawing target of the GUI pass (placeholder; replaced by the UI facility).
class ImmediateGui {
 public:
  virtual ~ImmediateGui() = default;
};

}  // namespace tandem::platform
