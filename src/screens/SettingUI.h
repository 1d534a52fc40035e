#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"
#include "screens/PanelInstance.h"

namespace tandem {

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

/// The settings popup: a sliding switch each for music and sound effects, a credits
/// button and a back button. A switch saves the setting at the press and applies it to
/// playback once its knob has arrived.
class SettingUI : public platform::Component {
 public:
  inline static PanelInstance<SettingUI, &UIManager::settingPanel> instance;
  /// Found through the panel registry on first use (also while hidden), then cached.
  static SettingUI* Instance();

  explicit SettingUI(platform::GameObject& owner) : Component(owner) {}
  ~SettingUI() override;

  /// Pops the popup in with both knobs jumped to the saved settings.
  void OnStart();
  void PressedMusicBtn();
  void PressedSoundBtn();
  void PressedCreditBtn();
  void PressedBackBtn();
  /// Gives the music switch the picture of the current setting.
  void SetStateMusic();
  void SetStateSound();

  /// The box the pop-in and pop-out scale.
  platform::GameObject* popup = nullptr;
  /// Element 0: a switch that is off; element 1: a switch that is on.
  std::array<platform::Sprite, 2> spriteMoveBtn;
  /// The knobs, anchored at their track's middle so that x is the offset from it.
  platform::RectTransform* moveSound = nullptr;
  platform::Image* moveBtnSoundImg = nullptr;
  platform::RectTransform* moveMusic = nullptr;
  platform::Image* moveBtnMusicImg = nullptr;

  /// Knob offset of a switch that is on (off: the negative), canvas units; 56.
  static constexpr float kKnobOffset = 56.0f;
  /// Length of a knob slide, seconds; 0.1.
  static constexpr platform::Seconds kSlideDuration{0.1};

 private:
  /// Slides `knob` to the side of `on`, then runs `arrived`.
  void Slide(platform::RectTransform& knob, bool on, void (SettingUI::*arrived)());
  void ApplyMusic();
  void ApplySound();
};

}  // namespace tandem
