/*
 * Keeps named parameters and lets a selector function turn them, plus the time spent in the
 * current state, into a sprite. Writes go through Set, which decides whether the state clock
 * restarts and logs the write; OnFrame then asks the selector for a pose and passes it to the
 * target renderer.
 */
#include "platform/AnimationController.h"

#include <string>
#include <utility>

#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"

namespace tandem::platform {
namespace {

// A parameter that is absent or holds another type reads as zero or false.
template <class T>
T Read(const std::map<std::string, AnimationController::Value, std::less<>>& parameters, std::string_view name) {
  const auto it = parameters.find(name);
  if (it == parameters.end()) return T{};
  const T* value = std::get_if<T>(&it->second);
  return value == nullptr ? T{} : *value;
}

}  // namespace

void AnimationController::Set(std::string_view name, Value value) {
  const Seconds now = runtime().Time().Now();
  // Floats do not restart the state clock, so a value that varies from frame to frame cannot hold
  // an animation at its start.
  const bool selectsState = !std::holds_alternative<float>(value);
  const auto it = parameters_.find(name);
  bool changed = false;
  if (it == parameters_.end()) {
    // Unset parameters read as their type's zero, so writing that zero changes nothing.
    changed = std::visit([](auto v) { return v != decltype(v){}; }, value);
    parameters_.emplace(std::string(name), value);
  } else {
    // Variants also differ when their types do, so writing integer 1 over true counts as a change.
    changed = it->second != value;
    it->second = value;
  }
  if (changed && selectsState) stateStart_ = now;
  // Unchanged writes are logged too; the oldest entry leaves first once the log is full.
  if (history_.size() == kHistoryCapacity) history_.pop_front();
  history_.push_back({std::string(name), value, now});
}

void AnimationController::SetBool(std::string_view name, bool value) { Set(name, value); }
void AnimationController::SetInteger(std::string_view name, int value) { Set(name, value); }
void AnimationController::SetFloat(std::string_view name, float value) { Set(name, value); }

bool AnimationController::GetBool(std::string_view name) const { return Read<bool>(parameters_, name); }
int AnimationController::GetInteger(std::string_view name) const { return Read<int>(parameters_, name); }
float AnimationController::GetFloat(std::string_view name) const { return Read<float>(parameters_, name); }

Sprite AnimationController::CurrentPose() const {
  if (!selector_) return {};
  return selector_(*this, runtime().Time().Now() - stateStart_);
}

void AnimationController::OnFrame() {
  if (target_ == nullptr || !selector_) return;
  const Sprite& pose = selector_(*this, runtime().Time().Now() - stateStart_);
  // An empty pose leaves the last sprite showing, and an equal one is not set again.
  if (!pose.Empty() && target_->GetSprite() != pose) target_->SetSprite(pose);
}

}  // namespace tandem::platform
