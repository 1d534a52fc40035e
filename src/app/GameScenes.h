#pragma once

namespace tandem {

namespace platform {
class Runtime;
}  // namespace platform
struct GameContent;
struct GameServices;

/// Builds the two scenes of the game: the loading scene (index 0), which also creates
/// the objects that live for the whole run (progress store, sound manager, analytics,
/// rewarded videos and the screen that shows them),
/// and the game scene (index 1) with the level manager, both characters, the door, the
/// camera, the background and the panels.
class GameScenes {
 public:
  /// Registers both scenes on the runtime's scene list. `content` and the services must
  /// outlive the runtime.
  static void Register(platform::Runtime& runtime, const GameContent& content, const GameServices& services);

  static void BuildLoadingScene(platform::Runtime& runtime, const GameContent& content,
                                const GameServices& services);
  static void BuildGameScene(platform::Runtime& runtime, const GameContent& content);
};

}  // namespace tandem
