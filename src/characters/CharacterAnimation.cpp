#include "characters/CharacterAnimation.h"

#include "platform/scene/AnimationController.h"

namespace tandem {
namespace {

constexpr const char* kMotionParameter = "BlendState";
constexpr const char* kPushingParameter = "IsPushingHard";

/// The pose selectors read the motion as a float: 0 standing, 1 running, 2 rising, 3 falling.
float MotionValue(CharacterMotion motion) {
  switch (motion) {
    case CharacterMotion::Standing:
      return 0.0f;
    case CharacterMotion::Running:
      return 1.0f;
    case CharacterMotion::Rising:
      return 2.0f;
    case CharacterMotion::Falling:
      return 3.0f;
  }
  return 0.0f;
}

}  // namespace

// Both are called every frame with what is mostly shown already. Writing the value a
// parameter holds changes nothing the pose selectors read (and starts no new state), so
// such writes are left out.

void CharacterAnimation::Show(platform::AnimationController& animation, CharacterMotion motion) {
  const float value = MotionValue(motion);
  if (animation.GetFloat(kMotionParameter) != value) animation.SetFloat(kMotionParameter, value);
}

void CharacterAnimation::SetPushingHard(platform::AnimationController& animation, bool pushing) {
  if (animation.GetBool(kPushingParameter) != pushing) animation.SetBool(kPushingParameter, pushing);
}

bool CharacterAnimation::PushingHard(const platform::AnimationController& animation) {
  return animation.GetBool(kPushingParameter);
}

CharacterMotion CharacterAnimation::Shown(const platform::AnimationController& animation) {
  const float value = animation.GetFloat(kMotionParameter);
  if (value >= 2.5f) return CharacterMotion::Falling;
  if (value >= 1.5f) return CharacterMotion::Rising;
  if (value >= 0.5f) return CharacterMotion::Running;
  return CharacterMotion::Standing;
}

}  // namespace tandem
