#pragma once

#include "platform/scene/Clock.h"
#include "platform/Seconds.h"

namespace tandem {

/// Time as a script counts it: game time, plus the real time during which the game clock
/// stood still (a rewarded video showing). A script thus goes on, and can close the video,
/// while the game is paused; with the clock running, at any speed, it reads exactly the
/// game time.
class ScriptClock {
 public:
  /// Call after every frame.
  void AfterFrame(const platform::Clock& clock) {
    if (clock.Held()) paused_ += clock.UnscaledDeltaTime() - clock.DeltaTime();
  }
  /// Script time of game time `gameTime`.
  [[nodiscard]] platform::Seconds At(platform::Seconds gameTime) const { return gameTime + paused_; }
  /// Real seconds spent with the game clock stopped.
  [[nodiscard]] platform::Seconds Paused() const { return paused_; }

 private:
  platform::Seconds paused_{};
};

}  // namespace tandem
