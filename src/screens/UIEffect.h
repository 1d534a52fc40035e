#pragma once

#include "platform/scene/Component.h"
#include "platform/SingleInstance.h"

namespace tandem {

/// The press feel of on-screen buttons: the pressed button's visual shrinks to 90 % while
/// held and the click sound plays. Buttons are bound to it when the scene is built.
class UIEffect : public platform::Component {
 public:
  /// The first one created; a later one leaves it unchanged.
  inline static platform::SingleInstance<UIEffect, platform::KeepFirst> instance;

  explicit UIEffect(platform::GameObject& owner) : Component(owner) {}
  ~UIEffect() override;

  void OnCreate() override;

  /// Pointer down on a button: scales `visual` by 0.9 and plays the click.
  void OnPointDownBtn(platform::GameObject& visual);
  /// Pointer up on the same button: undoes one press's shrink.
  void OnPointUpBtn(platform::GameObject& visual);

  /// Scale of a held button relative to its own, unitless; 0.9.
  static constexpr float kPressedScale = 0.9f;
  /// Volume of the click, 0..1; 1.
  static constexpr float kClickVolume = 1.0f;
};

}  // namespace tandem
