#pragma once

#include "app/panels/ScreenRecord.h"

namespace tandem {

namespace platform {
class Runtime;
}

/// What the shortcut keys do, wherever the game stands: each clicks the button its
/// screen binds to it (the screens' structs list them: R restarts, N goes on, H goes
/// home, a controller's Start plays), on the screen on top only, and does nothing where
/// that screen has no such button or a popup covers it. Shared by the window and the
/// headless soak, which presses them at random moments.
class PanelShortcuts {
 public:
  /// True when it clicked a button.
  static bool Press(platform::Runtime& runtime, Shortcut key);
  /// The focused button of the screen on top (the window's Enter and Space): play on the
  /// home screen, next on the result panel, restart on the lost panel, until the focus is
  /// moved.
  static void Confirm(platform::Runtime& runtime);
};

}  // namespace tandem
