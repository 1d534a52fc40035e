#pragma once

#include "platform/scene/Component.h"
#include "screens/PanelInstance.h"

namespace tandem {

/// The end-of-content notice, shown when the player asks for a level past the last one:
/// a close button and a button to the store page.
class NoticeUI : public platform::Component {
 public:
  inline static PanelInstance<NoticeUI, &UIManager::noticePanel> instance;
  /// Found through the panel registry on first use (also while hidden), then cached.
  static NoticeUI* Instance();

  explicit NoticeUI(platform::GameObject& owner) : Component(owner) {}
  ~NoticeUI() override;

  void OnStart();
  void PressedBackBtn();
  /// Closes, then opens the store page; sends nothing and leaves the rating flag alone.
  void PressedRateBtn();

  /// The box the pop-in and pop-out scale.
  platform::GameObject* popup = nullptr;
};

}  // namespace tandem
