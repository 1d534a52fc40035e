/*
 * Stores named parameters, tracks when the current state began and turns both into a sprite
 * through the installed selector. The typed setters all go through Set, which may restart the
 * state and logs the write; the getters go through Find and Read. OnFrame passes the selector's
 * picture to the target.
 */
#include "platform/scene/AnimationController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"

namespace tandem::platform {
namespace {

// Both a missing parameter and one stored with another type read as T's zero, so reading never
// fails.
template <class T>
T Read(const AnimationController::Value* stored) {
  if (stored == nullptr) return T{};
  const T* value = std::get_if<T>(stored);
  return value == nullptr ? T{} : *value;
}

}  // namespace

const AnimationController::Value* AnimationController::Find(std::string_view name) const {
  for (const Parameter& parameter : parameters_)
    if (parameter.name == name) return &parameter.value;
  return nullptr;
}

void AnimationController::Set(std::string_view name, Value value) {
  const Seconds now = runtime().Time().Now();
  // Floats are excluded here, so a blend value that changes every frame does not keep resetting
  // the time in state.
  const bool selectsState = !std::holds_alternative<float>(value);
  const auto found = std::find_if(parameters_.begin(), parameters_.end(),
                                  [name](const Parameter& parameter) { return parameter.name == name; });
  bool changed = false;
  if (found == parameters_.end()) {
    // Unset parameters read as their type's zero, so writing that zero changes nothing.
    changed = std::visit([](auto v) { return v != decltype(v){}; }, value);
    parameters_.push_back({std::string(name), value});
  } else {
    // Variants holding different types compare unequal, so writing int 1 over bool true counts as
    // a change and starts a new state.
    changed = found->value != value;
    found->value = value;
  }
  if (changed && selectsState) stateStart_ = now;
  // Dropping the oldest entry before appending keeps the history at 256 entries or fewer.
  if (history_.size() == kHistoryCapacity) history_.pop_front();
  history_.push_back({std::string(name), value, now});
}

void AnimationController::SetBool(std::string_view name, bool value) { Set(name, value); }
void AnimationController::SetInteger(std::string_view name, int value) { Set(name, value); }
void AnimationController::SetFloat(std::string_view name, float value) { Set(name, value); }

bool AnimationController::GetBool(std::string_view name) const { return Read<bool>(Find(name)); }
int AnimationController::GetInteger(std::string_view name) const { return Read<int>(Find(name)); }
float AnimationController::GetFloat(std::string_view name) const { return Read<float>(Find(name)); }

Sprite AnimationController::CurrentPose() const {
  if (!selector_) return {};
  // A state begun at 2.0 s and read at 2.5 s gives the selector 0.5 s.
  return selector_(*this, runtime().Time().Now() - stateStart_);
}

void AnimationController::OnFrame() {
  // Only the drawing reads the target's picture, and the pose follows from the parameters
  // and the clock: a frame nobody draws can leave it to the next one that is drawn.
  if (target_ == nullptr || !selector_ || !runtime().DrawsFrames()) return;
  const Sprite& pose = selector_(*this, runtime().Time().Now() - stateStart_);
  // An empty pose leaves the last sprite showing, and the comparison avoids rewriting an equal
  // one.
  if (!pose.Empty() && target_->GetSprite() != pose) target_->SetSprite(pose);
}

}  // namespace tandem::platform
