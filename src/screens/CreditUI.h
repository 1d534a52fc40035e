#pragma once

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

/// The credits popup, opened over the settings popup; only a back button.
class CreditUI : public platform::Component {
 public:
  inline static PanelInstance<CreditUI, &UIManager::creditPanel> instance;
  /// Found through the panel registry on first use (also while hidden), then cached.
  static CreditUI* Instance();

  explicit CreditUI(platform::GameObject& owner) : Component(owner) {}
  ~CreditUI() override;

  void OnStart();
  void PressedBackBtn();

  /// The box the pop-in and pop-out scale.
  platform::GameObject* popup = nullptr;
};

}  // namespace tandem
