#pragma once

#include <filesystem>
#include <future>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/GameContent.h"
#include "app/scripts/InputScript.h"

namespace tandem {

struct CommandLine;

class PlayerControls;

namespace platform {
class InputBindings;
class Runtime;
}  // namespace platform

/// The window's keys, controllers and mouse hovering, bound to the game on the first frame
/// its game scene is up, with the axis driver they feed, and bound again after the frame
/// in which the player's keys changed; while a remapping waits, the keys and buttons go to
/// it. A replay binds the same at the same frames, so that its key lines do what the keys
/// did.
class WindowControls {
 public:
  WindowControls(platform::Runtime& runtime, platform::InputBindings& bindings)
      : runtime_(runtime), bindings_(bindings) {}
  /// After every frame.
  void AfterFrame();

 private:
  platform::Runtime& runtime_;
  platform::InputBindings& bindings_;
  bool bound_ = false;
  PlayerControls* controls_ = nullptr;
  int boundRevision_ = 0;
};

/// What a window run plays, made on another thread while the window opens: the levels,
/// backgrounds and sounds' named placeholders, the script, and when making them failed the
/// exit code and what a person is told about it.
struct WindowContent {
  GameContent content;
  std::optional<InputScript> script;
  /// The map file --watch watches.
  std::optional<std::filesystem::path> watched;
  int status = 0;
  std::string messages;
};

/// Plays the game in a window: builds the content, opens the desktop front end, binds
/// keys and controllers to the on-screen buttons, starts the level and runs frames until
/// the window closes (or, with --screenshot, until the picture is taken).
class WindowRunner {
 public:
  /// `prepared` is waited for once the window is open (still hidden, so a failure never
  /// shows one); the sounds themselves are made while the loading bar shows. Exit code: 0
  /// after a normal close, 2 without a display, font or the wanted screenshot, or the
  /// content's own.
  static int Run(const CommandLine& commandLine, std::future<WindowContent> prepared, std::ostream& out,
                 std::ostream& err);
};

}  // namespace tandem
