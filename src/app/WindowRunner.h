#pragma once

#include <iosfwd>

namespace tandem {

struct CommandLine;

/// Plays the game in a window: builds the content, opens the desktop front end, binds
/// keys and controllers to the on-screen buttons, starts the level and runs frames until
/// the window closes (or, with --screenshot, until the picture is taken).
class WindowRunner {
 public:
  /// Exit code: 0 after a normal close, 1 on content errors, 2 without a display, font
  /// or the wanted screenshot.
  static int Run(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
};

}  // namespace tandem
