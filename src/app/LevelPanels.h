#pragma once

#include "level/LevelEvents.h"
#include "platform/scene/Component.h"

namespace tandem {

/// Carries what the level tells (a build, a loss, a win, a skin worn) to the panels of
/// the game scene: the in-level panel's number and tutorial, the lost panel, the result
/// panel and the home screen. Lives on the level manager's object.
class LevelPanels : public platform::Component, public LevelEvents {
 public:
  using Component::Component;

  void LevelBuilding(int templateIndex) override;
  void LevelLost() override;
  void LevelWon() override;
  void SkinWorn() override;

 private:
  /// Places the tutorial overlay of the first levels, or hides it; on the first level
  /// with a held character shows that hint once.
  void PlaceTutorial(int templateIndex);
  /// Gives the title and the hints, which lie over the level, letters that read on any
  /// page: a light fill in a dark ring.
  void DressTexts();
};

}  // namespace tandem
