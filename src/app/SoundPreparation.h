#pragma once

namespace tandem {

namespace platform {
class Runtime;
}

/// Synthesizes the game's sounds while the loading screen shows, one clip per frame of
/// the game scene's load, so the progress bar moves with real work. Each finished clip
/// replaces the silent, named placeholder the sound manager was made with.
class SoundPreparation {
 public:
  /// Adds one preparation step per clip to the load of `gameScene`.
  static void Register(platform::Runtime& runtime, int gameScene);
};

}  // namespace tandem
