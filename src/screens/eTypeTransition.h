#pragma once

namespace tandem {

/// The kind of move the transition overlay carries out at its midpoint.
enum class eTypeTransition {
  None = 0,             // no panel change: restart or skip inside the in-level panel
  LevelToIngame = 1,    // from the home screen or the level select into play
  IngameToHome = 2,     // from play to the home screen
  EndGameToHome = 3,    // from a result panel to the level select
  EndGameToIngame = 4,  // from a result panel into play
};

}  // namespace tandem
