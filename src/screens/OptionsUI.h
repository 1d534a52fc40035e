#pragma once

#include "platform/scene/Component.h"
#include "progress/PlayerOptions.h"

namespace tandem {

namespace platform {
class TextLabel;
}

/// The Options page, over the settings: the music and sound volumes, the text size, the
/// character marks, reduced motion and the assist speed. Each press changes the stored
/// choice at once (progress/GameController); the game follows it from the same frame
/// (app/OptionsApplier). The music and sound switches of the settings still silence.
class OptionsUI : public platform::Component {
 public:
  using Component::Component;

  /// Pops the page in showing the stored choices.
  void OnStart();
  void PressedBackBtn();
  /// One volume step down or up; nothing past either end.
  void PressedMusic(int steps);
  void PressedSound(int steps);
  /// The next text size, assist speed; round to the first after the last.
  void PressedTextSize();
  void PressedSpeed();
  void PressedMarks();
  void PressedMotion();
  /// Writes the stored choices on the page.
  void Refresh();

  /// The box the pop-in and pop-out scale.
  platform::GameObject* popup = nullptr;
  platform::TextLabel* musicValue = nullptr;
  platform::TextLabel* soundValue = nullptr;
  platform::TextLabel* textSizeValue = nullptr;
  platform::TextLabel* marksValue = nullptr;
  platform::TextLabel* motionValue = nullptr;
  platform::TextLabel* speedValue = nullptr;

 private:
  /// The stored choices, or the defaults without a progress store.
  [[nodiscard]] PlayerOptions Current() const;
  void Change(const PlayerOptions& options);
};

}  // namespace tandem
