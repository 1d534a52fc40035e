#pragma once

namespace tandem {

/// What the window's R, N, H, Enter and Space keys do, wherever the game stands: each acts on the
/// panel that is showing and does nothing where it has no meaning. Shared with the
/// headless soak, which presses them at random moments.
class PanelShortcuts {
 public:
  /// Restarts the level: the lost panel's restart, the result panel's replay, or the
  /// in-level restart.
  static void Restart();
  /// The result panel's next button.
  static void Next();
  /// The in-level home button.
  static void Home();
  /// The showing screen's main button (the window's Enter and Space): play from home, go
  /// on from the result panel, restart from the lost panel.
  static void Confirm();
};

}  // namespace tandem
