#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

/// The rating popup, offered after two points of progress until the player has rated:
/// five stars to choose from, a rate button that reports the choice and opens the
/// store page, and a later button.
class RateUI : public platform::Component {
 public:
  inline static PanelInstance<RateUI, &UIManager::ratePanel> instance;
  /// Found through the panel registry on first use (also while hidden), then cached.
  static RateUI* Instance();

  explicit RateUI(platform::GameObject& owner) : Component(owner) {}
  ~RateUI() override;

  /// Pops the popup in; the stars stay as they were last left.
  void OnStart();
  /// Chooses `count` stars (1 to 5) and lights the first `count` star pictures.
  void PressedStar(int count);
  /// Closes; then reports "Rate_" and the stars, remembers that the player rated and
  /// opens the store page, whatever the rating.
  void PressedRate();
  /// Closes; the popup is offered again at the next point.
  void PressedLater();

  /// The rating chosen, 1 to 5; 5.
  int star = kMaxStars;
  /// The star pictures, element i for the (i + 1)-th star.
  std::vector<platform::GameObject*> stars;
  /// The box the pop-in and pop-out scale.
  platform::GameObject* popup = nullptr;

  /// Stars offered; 5.
  static constexpr int kMaxStars = 5;
};

}  // namespace tandem
