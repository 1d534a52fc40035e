/*
 * Forwards each call to the observed tween through a weak pointer, locked for the length of the
 * call so the tween cannot be freed halfway. An ended tween may still exist until it is swept, so
 * the setters check IsRunning as well as the lock.
 */
#include "platform/tweens/TweenHandle.h"

#include "platform/tweens/Tween.h"

namespace tandem::platform {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (const auto tween = tween_.lock(); tween && tween->IsRunning()) tween->SetEase(ease);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (const auto tween = tween_.lock(); tween && tween->IsRunning()) tween->SetLoops(count, type);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (const auto tween = tween_.lock(); tween && tween->IsRunning()) tween->SetCompletion(std::move(action));
  return *this;
}

TweenHandle& TweenHandle::SetLink(Component& component) {
  if (const auto tween = tween_.lock(); tween && tween->IsRunning()) tween->SetLink(component);
  return *this;
}

bool TweenHandle::IsActive() const {
  const auto tween = tween_.lock();
  // A tween whose target is marked destroyed still counts as running until the next pass kills it,
  // hence the extra check.
  return tween && tween->IsRunning() && !tween->LostTarget();
}

void TweenHandle::Kill() {
  if (const auto tween = tween_.lock()) tween->Kill();
}

}  // namespace tandem::platform
