#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Input.h"

namespace tandem {

namespace platform {
class TextLabel;
}
class ControlMap;
class PlayerControls;

/// Hints that name the player's controls: with the on-screen buttons they say "arrow",
/// "jump" and "push" as drawn; once a keyboard or controller is used last they name its
/// keys or buttons instead, where the player has put them. Rewrites the labels whenever
/// the kind of input or the keys change.
class ControlHints : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;

  /// One label and its texts for each kind of input (Input::Device order) with `map`'s keys.
  struct Hint {
    platform::TextLabel* label = nullptr;
    std::function<std::array<std::string, 3>(const ControlMap& map)> texts;
  };
  std::vector<Hint> hints;
  /// Where the keys are; null: the default ones.
  const PlayerControls* controls = nullptr;

 private:
  std::optional<platform::Input::Device> shown_;
  int shownRevision_ = -1;
};

}  // namespace tandem
