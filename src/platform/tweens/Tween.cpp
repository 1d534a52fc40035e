/*
 * Turns accumulated game time into progress and hands it to the setter. Advance splits the total
 * into whole loops and a fraction, ProgressAt shapes these by loop type and ease, and
 * FinalProgress gives the resting value once the last loop is over. Once the state has left
 * Running, Advance writes nothing more.
 */
#include "platform/tweens/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace tandem::platform {

Tween::Tween(GameObject& target, const Component* component, Seconds duration, Setter setter)
    : target_(target), component_(component), duration_(duration), setter_(std::move(setter)) {
  // The value is written here, but the state stays Running, so a completion can still be attached;
  // the first Advance then reports the end.
  if (duration_ <= Seconds{}) setter_(1.0);
}

bool Tween::DependsOn(const Component& component) const { return component_ == &component || link_ == &component; }

bool Tween::LostTarget() const {
  return target_.IsDestroyed() || (component_ != nullptr && component_->IsDestroyed()) ||
         (link_ != nullptr && link_->IsDestroyed());
}

void Tween::SetLoops(int count, LoopType type) {
  assert(count >= -1);
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
}

double Tween::ProgressAt(double loopIndex, double loopFraction) const {
  switch (loopType_) {
    case LoopType::Restart:
      return ApplyEase(ease_, loopFraction);
    case LoopType::Yoyo:
      // Odd loops play the previous one backwards, time reversed, ease and all.
      return std::fmod(loopIndex, 2.0) == 0.0 ? ApplyEase(ease_, loopFraction) : ApplyEase(ease_, 1.0 - loopFraction);
    case LoopType::Incremental:
      // Halfway through the third loop with OutQuad this gives 2 + 0.75 = 2.75.
      return loopIndex + ApplyEase(ease_, loopFraction);
  }
  assert(false && "unknown loop type");
  return loopFraction;
}

double Tween::FinalProgress() const {
  if (duration_ <= Seconds{}) return 1.0;
  switch (loopType_) {
    case LoopType::Restart:
      return 1.0;
    case LoopType::Yoyo:
      // An even count ends on a reversed loop, back at the start value: two loops rest at 0, three
      // at 1.
      return loops_ % 2 == 1 ? 1.0 : 0.0;
    case LoopType::Incremental:
      return static_cast<double>(loops_);
  }
  return 1.0;
}

bool Tween::Advance(Seconds deltaTime) {
  if (state_ != State::Running) return false;
  if (duration_ <= Seconds{}) {
    state_ = State::Completed;
    return true;
  }
  // Time is kept as a total since the start, not per loop, so that leftover time carries
  // into the next loop and many short loops add no rounding drift.
  elapsed_ += deltaTime;
  const double duration = duration_.Value();
  const double loopsPlayed = std::floor((elapsed_ + kTimeEpsilon) / duration_);
  if (loops_ > 0 && loopsPlayed >= static_cast<double>(loops_)) {
    setter_(FinalProgress());
    state_ = State::Completed;
    return true;
  }
  // The epsilon above can count a loop slightly before its time is up, which would make this
  // difference negative.
  const double intoLoop = std::max(0.0, elapsed_.Value() - loopsPlayed * duration);
  setter_(ProgressAt(loopsPlayed, std::min(1.0, intoLoop / duration)));
  return false;
}

}  // namespace tandem::platform
