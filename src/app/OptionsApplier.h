#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "progress/PlayerOptions.h"

namespace tandem {

namespace platform {
class PreferenceStore;
}

/// Makes the game follow the player's options from the frame they change in, and from the
/// first frame of a run: the text size and reduced motion (Application), the assist speed
/// (the game clock's scale, so the physics follows), the volumes (the sound manager) and
/// the characters' marks. Lives for the whole run, beside the progress store. At the
/// defaults it changes nothing.
class OptionsApplier : public platform::Component {
 public:
  using Component::Component;
  void OnFrame() override;

  /// Stores the options a run is told to start with (--speed, --text-size, a script's
  /// `speed` line), as if the player had chosen them on the Options page before it.
  static void Preset(platform::PreferenceStore& prefs, std::optional<int> speed, std::optional<int> textSize);

  /// Name of the child of each character that carries its mark.
  static constexpr const char* kMarkName = "Mark";

 private:
  std::optional<PlayerOptions> applied_;
  /// The level manager whose characters' marks were set last.
  const void* marksOf_ = nullptr;
};

}  // namespace tandem
