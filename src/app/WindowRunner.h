#pragma once

#include <iosfwd>
#include <optional>

#include "app/InputScript.h"

namespace tandem {

struct CommandLine;
struct GameContent;

/// Plays the game in a window: builds the content, opens the desktop front end, binds
/// keys and controllers to the on-screen buttons, starts the level and runs frames until
/// the window closes (or, with --screenshot, until the picture is taken).
class WindowRunner {
 public:
  /// `content` holds the levels and backgrounds and the sounds' named placeholders (the
  /// sounds themselves are made while the loading bar shows). Exit code: 0 after a normal
  /// close, 2 without a display, font or the wanted screenshot.
  static int Run(const CommandLine& commandLine, const GameContent& content, std::optional<InputScript> script,
                 std::ostream& out, std::ostream& err);
};

}  // namespace tandem
