#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Input.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// Hints that name the player's controls: with the on-screen buttons they say "arrow",
/// "jump" and "push" as drawn; once a keyboard or controller is used last they name its
/// keys or buttons instead. Rewrites the labels whenever the kind of input changes.
class ControlHints : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;

  /// One label and its text for each kind of input, indexed by Input::Device.
  struct Hint {
    platform::TextLabel* label = nullptr;
    std::array<std::string, 3> texts;
  };
  std::vector<Hint> hints;

 private:
  std::optional<platform::Input::Device> shown_;
};

}  // namespace tandem
