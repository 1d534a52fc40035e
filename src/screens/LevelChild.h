#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "screens/eStateLevelChild.h"

namespace tandem {

namespace platform {
class Button;
}

/// One level-select button. It is built in the locked look (lockObj shown, levelObj and
/// the stars hidden, the button not pressable); only OnStart changes that.
class LevelChild : public platform::Component {
 public:
  using State = ::tandem::eStateLevelChild;

  explicit LevelChild(platform::GameObject& owner) : Component(owner) {}

  /// Stores the state and shows its look. Lock leaves the look as it is; the open states
  /// show levelObj, hide lockObj and make the button pressable, plus star 0 (one star) or
  /// every star (three stars). No state hides a star.
  void OnStart(State state);

  State eStateLevelChild = State::Lock;
  /// Star marks; element 0 is the single star.
  std::vector<platform::GameObject*> stars;
  platform::GameObject* lockObj = nullptr;
  platform::GameObject* levelObj = nullptr;
  /// The button that plays the level; pressable only once the level is open, so a locked
  /// level cannot be chosen.
  platform::Button* button = nullptr;
};

}  // namespace tandem
