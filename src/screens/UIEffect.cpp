/*
 * Shrinks a button's visual and plays a click at pointer down, and grows it back at pointer up. No
 * resting scale is stored, so the two calls must come in pairs for each visual.
 */
#include "screens/UIEffect.h"

#include "audio/SoundAndAudioManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tandem {

UIEffect::~UIEffect() {
  instance.Release(*this);
}

void UIEffect::OnCreate() {
  instance.Claim(*this);
}

void UIEffect::OnPointDownBtn(platform::GameObject& visual) {
  const platform::Vector3 s = visual.transform().LocalScale();
  visual.transform().SetLocalScale({s.x * kPressedScale, s.y * kPressedScale, s.z * kPressedScale});
  if (SoundAndAudioManager* sound = SoundAndAudioManager::instance.Maybe())
    sound->PlayAudioEffect(sound->btnClick, kClickVolume);
}

void UIEffect::OnPointUpBtn(platform::GameObject& visual) {
  const platform::Vector3 s = visual.transform().LocalScale();
  // Dividing keeps a visual's own scale: 2 becomes 1.8 when pressed and 2 again here.
  visual.transform().SetLocalScale({s.x / kPressedScale, s.y / kPressedScale, s.z / kPressedScale});
}

}  // namespace tandem
