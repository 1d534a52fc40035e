#pragma once

namespace tandem {

/// What the level tells the panels above it: a level being built, lost or won, and the
/// skin chosen. The panels' side implements it and is handed to the level manager and the
/// door at scene assembly; without one the level tells nobody.
class LevelEvents {
 public:
  virtual ~LevelEvents() = default;

  /// The level of template index `templateIndex` is being built, before its objects are:
  /// the in-level panel shows its number and tutorial.
  virtual void LevelBuilding(int templateIndex) = 0;
  /// The lose sequence has run: the lost panel opens.
  virtual void LevelLost() = 0;
  /// The level is won (the door has opened, or a win without the door): the result panel opens.
  virtual void LevelWon() = 0;
  /// Both characters now wear a skin for good (not on trial): the home screen shows it.
  virtual void SkinWorn() = 0;
};

}  // namespace tandem
