#pragma once

namespace tandem {

/// The skin trial: a skin other than the chosen one worn for a single level.
class SkinTrial {
 public:
  /// Puts the chosen skin back on both characters if a trial runs, and ends it. Every
  /// screen that leaves or records a level does this first.
  static void End();
  /// Ends a trial as its level's result panel opens: the scene behind the panel keeps the
  /// skin it was played in until the level is left.
  static void EndBehindPanel();
};

}  // namespace tandem
