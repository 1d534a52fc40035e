#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/SingleInstance.h"
#include "screens/SkinPanels.h"

namespace tandem {

/// Registry of the game scene's panels: every panel component is found through the
/// object named here. Also reports a new user and the end of the run to analytics.
class UIManager : public platform::Component {
 public:
  inline static platform::SingleInstance<UIManager, platform::KeepFirst> instance;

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
  /// The skin shop and popups, built above the screens; wired with the scene, nullptr for none.
  SkinPanels* skinPanels = nullptr;

  /// The wired skin panels of the live screen manager, or nullptr.
  [[nodiscard]] static SkinPanels* Skins() { return instance != nullptr ? instance->skinPanels : nullptr; }
};

}  // namespace tandem
