#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tandem {

/// Registry of the game scene's panels: every panel component is found through the
/// object named here. Also reports a new user and the end of the run to analytics.
class UIManager : public platform::Component {
 public:
  inline static UIManager* instance = nullptr;

  explicit UIManager(platform::GameObject& owner) : Component(owner) {}
  ~UIManager() override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnApplicationQuit() override;

  platform::GameObject* homePanel = nullptr;
  platform::GameObject* ingamePanel = nullptr;
  platform::GameObject* endGamePanel = nullptr;
  platform::GameObject* settingPanel = nullptr;
  platform::GameObject* levelPanel = nullptr;
  platform::GameObject* transitionPanel = nullptr;
  platform::GameObject* creditPanel = nullptr;
  platform::GameObject* ratePanel = nullptr;
  platform::GameObject* noticePanel = nullptr;
  platform::GameObject* losePanel = nullptr;
  platform::GameObject* rewardCharacterPanel = nullptr;
  platform::GameObject* specialOfferPanel = nullptr;
  platform::GameObject* shopPanel = nullptr;
  platform::GameObject* homeObj = nullptr;

  /// The panel lookup shared by every panel class: the cached component while it lives,
  /// else the component of that class on the registry's panel object (found while the
  /// panel is hidden too), cached for next time.
  template <class Panel>
  static Panel* Lookup(Panel*& cache, platform::GameObject* UIManager::*panel) {
    if (cache != nullptr) return cache;
    if (instance == nullptr || instance->*panel == nullptr) return nullptr;
    cache = (instance->*panel)->GetComponent<Panel>();
    return cache;
  }
};

}  // namespace tandem
