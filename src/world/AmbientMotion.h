#pragma once

namespace tandem {

/// How a picture moves on its own. Shared by the level file, which names each decoration
/// picture's motion, and the presentation that plays it.
enum class AmbientMotion {
  None,
  /// Rocks a little about the middle of its bottom edge, like a plant in a breeze.
  Sway,
  /// Floats up and down.
  Bob,
  /// Wanders slowly left and right.
  Drift,
  /// Grows and shrinks a little, like a glow.
  Pulse,
};

}  // namespace tandem
