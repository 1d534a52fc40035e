#pragma once

namespace tandem {

namespace platform {
class ContentCache;
class Runtime;
}  // namespace platform

/// Makes the game's sounds on worker threads while the loading screen shows, reading back
/// what an earlier run left in the cache and synthesizing (and storing) the rest. The
/// game scene's load waits for them in one step, so the level never starts before its
/// music; each finished clip then replaces the silent, named placeholder the sound manager
/// was made with. Only for a run that can play sound: without a device the placeholders
/// stay, as in a headless run. A build without threads (the web page) makes them on the
/// frame thread instead, one clip a frame of the load.
class SoundPreparation {
 public:
  /// Starts the work now and adds its step to the load of `gameScene`. `cache` (which may
  /// keep nothing) must outlive the runtime's scene load.
  static void Register(platform::Runtime& runtime, int gameScene, platform::ContentCache& cache);
};

}  // namespace tandem
