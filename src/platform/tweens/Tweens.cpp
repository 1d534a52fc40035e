/*
 * Creates tweens, advances them and frees the ended ones. Each factory method reads the current
 * value, captures it in a setter and passes that to Start, which files the tween in the frame or
 * the physics list and under its target in byTarget_. The lists own the tweens; byTarget_ holds
 * plain pointers, so both must be updated together. Killing or completing a tween only changes its
 * state, and Sweep frees it later, never while a pass is walking a list.
 */
#include "platform/tweens/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TypedText.h"

namespace tandem::platform {
namespace {

/// `start` moved by `progress` of the way to `end`; exactly `end` at progress 1, so a
/// finished tween lands on its target without rounding.
float Interpolate(float start, float end, double progress) {
  if (progress == 1.0) return end;
  // Progress outside 0 to 1 extrapolates, which incremental loops and the back eases rely on: from
  // 10 to 20, progress 2 gives 30.
  return static_cast<float>(start + (static_cast<double>(end) - start) * progress);
}

Vector2 Interpolate(Vector2 start, Vector2 end, double progress) {
  return {Interpolate(start.x, end.x, progress), Interpolate(start.y, end.y, progress)};
}

Vector3 Interpolate(Vector3 start, Vector3 end, double progress) {
  return {Interpolate(start.x, end.x, progress), Interpolate(start.y, end.y, progress),
          Interpolate(start.z, end.z, progress)};
}

/// An angle change wrapped into (-180, 180] degrees.
float ShortestTurn(float degrees) {
  // fmod keeps the sign of its input, so the result lies strictly between -360 and 360 and one
  // correction is enough: 350 becomes -10, and -180 becomes 180.
  float turn = std::fmod(degrees, 360.0f);
  if (turn > 180.0f) turn -= 360.0f;
  if (turn <= -180.0f) turn += 360.0f;
  return turn;
}

}  // namespace

TweenHandle Tweens::Start(GameObject& target, const Component* component, Seconds duration, Tween::Setter setter) {
  auto tween = std::make_shared<Tween>(target, component, duration, std::move(setter));
  const auto* body = target.GetComponent<Rigidbody2D>();
  // Decided once, when the tween starts: a body that changes its type later does not move the
  // tween to the other list. Tweens that drive a component go with the frames even if the object
  // has a kinematic body.
  tween->SetPhysicsDriven(component == nullptr && body != nullptr && body->Type() == BodyType::Kinematic);
  TweenHandle handle{std::weak_ptr<Tween>(tween)};
  // The plain pointer is registered before the shared pointer is moved into its list, since tween
  // is empty after that move.
  byTarget_[&target].push_back(tween.get());
  (tween->PhysicsDriven() ? physicsTweens_ : frameTweens_).push_back(std::move(tween));
  return handle;
}

TweenHandle Tweens::Move(GameObject& target, Vector3 position, Seconds duration) {
  Transform* transform = &target.transform();
  // The start value must be read before Start is called, because a tween without duration already
  // writes its end value while it is being constructed.
  const Vector3 start = transform->Position();
  return Start(target, nullptr, duration,
               [=](double p) { transform->SetPosition(Interpolate(start, position, p)); });
}

TweenHandle Tweens::LocalMove(GameObject& target, Vector3 position, Seconds duration) {
  Transform* transform = &target.transform();
  const Vector3 start = transform->LocalPosition();
  return Start(target, nullptr, duration,
               [=](double p) { transform->SetLocalPosition(Interpolate(start, position, p)); });
}

TweenHandle Tweens::MoveY(GameObject& target, float y, Seconds duration) {
  Transform* transform = &target.transform();
  const float start = transform->Position().y;
  return Start(target, nullptr, duration, [=](double p) {
    Vector3 position = transform->Position();
    position.y = Interpolate(start, y, p);
    transform->SetPosition(position);
  });
}

TweenHandle Tweens::LocalMoveX(GameObject& target, float x, Seconds duration) {
  Transform* transform = &target.transform();
  const float start = transform->LocalPosition().x;
  return Start(target, nullptr, duration, [=](double p) {
    Vector3 position = transform->LocalPosition();
    position.x = Interpolate(start, x, p);
    transform->SetLocalPosition(position);
  });
}

TweenHandle Tweens::Rotate(GameObject& target, Vector3 euler, Seconds duration, RotateMode mode) {
  Transform* transform = &target.transform();
  Vector3 start = transform->EulerAngles();
  if (mode == RotateMode::Fast) {
    // Start from the equivalent of the current angles that lies within half a turn of
    // the target, so the tween ends on the target exactly and shuttles without jumps.
    const Vector3 turn{ShortestTurn(euler.x - start.x), ShortestTurn(euler.y - start.y),
                       ShortestTurn(euler.z - start.z)};
    // From 10 to 350 the change of 340 wraps to -20, so the start becomes 370 and the tween runs
    // down to 350.
    start = euler - turn;
  }
  return Start(target, nullptr, duration,
               [=](double p) { transform->SetEulerAngles(Interpolate(start, euler, p)); });
}

TweenHandle Tweens::RotateBy(GameObject& target, Vector3 deltaEuler, Seconds duration) {
  Transform* transform = &target.transform();
  const Vector3 start = transform->EulerAngles();
  // The end is not wrapped, so whole turns survive: from 90 with a delta of 720 it runs to 810,
  // two full turns.
  const Vector3 end = start + deltaEuler;
  return Start(target, nullptr, duration,
               [=](double p) { transform->SetEulerAngles(Interpolate(start, end, p)); });
}

TweenHandle Tweens::LocalScale(GameObject& target, Vector3 scale, Seconds duration) {
  Transform* transform = &target.transform();
  const Vector3 start = transform->LocalScale();
  return Start(target, nullptr, duration,
               [=](double p) { transform->SetLocalScale(Interpolate(start, scale, p)); });
}

TweenHandle Tweens::AnchorPos(RectTransform& rect, Vector2 position, Seconds duration) {
  RectTransform* driven = &rect;
  const Vector2 start = rect.AnchoredPosition();
  // Passing the rectangle as the component ends the tween when the rectangle is destroyed, even if
  // its object lives on.
  return Start(rect.gameObject(), &rect, duration,
               [=](double p) { driven->SetAnchoredPosition(Interpolate(start, position, p)); });
}

TweenHandle Tweens::TypeText(TextLabel& label, std::string text, Seconds duration) {
  TextLabel* driven = &label;
  // Built once and shared, so copies of the setter do not copy the text. The rich-text flag is
  // read only here; changing it later does not alter the characters counted.
  auto typed = std::make_shared<const TypedText>(text, label.RichText());
  return Start(label.gameObject(), &label, duration, [driven, typed](double p) {
    // The back eases and incremental loops leave 0 to 1, and a negative count would turn into a
    // huge unsigned one. Incremental loops after the first therefore start from the full text, or
    // near it.
    const double typedShare = std::clamp(p, 0.0, 1.0);
    // lround rounds halves away from zero: half of 9 visible characters is 4.5, which shows 5.
    const auto count = static_cast<std::size_t>(std::lround(typedShare * static_cast<double>(typed->VisibleCount())));
    driven->SetText(typed->Prefix(count));
  });
}

std::size_t Tweens::Kill(const GameObject& target) {
  const auto found = byTarget_.find(&target);
  if (found == byTarget_.end()) return 0;
  std::size_t killed = 0;
  // Tweens are only marked here and stay in both the list and the map until a sweep, so a
  // completion may call this in the middle of a pass. Ended tweens still waiting there are not
  // counted.
  for (Tween* tween : found->second) {
    if (!tween->IsRunning()) continue;
    tween->Kill();
    ++killed;
  }
  return killed;
}

std::size_t Tweens::ActiveCount() const {
  const auto running = [](const auto& tween) { return tween->IsRunning(); };
  return static_cast<std::size_t>(std::count_if(frameTweens_.begin(), frameTweens_.end(), running) +
                                  std::count_if(physicsTweens_.begin(), physicsTweens_.end(), running));
}

std::size_t Tweens::ActiveCount(const GameObject& target) const {
  const auto found = byTarget_.find(&target);
  if (found == byTarget_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(found->second.begin(), found->second.end(), [](const Tween* tween) { return tween->IsRunning(); }));
}

void Tweens::Advance(Seconds deltaTime) { AdvanceAll(frameTweens_, deltaTime); }

void Tweens::AdvancePhysics(Seconds stepTime) { AdvanceAll(physicsTweens_, stepTime); }

void Tweens::AdvanceAll(TweenList& tweens, Seconds deltaTime) {
  // Holds off the general Sweep, which a completion could otherwise reach through ForgetDestroyed
  // and so free tweens under this loop.
  advancing_ = true;
  // The count is fixed before the loop, so tweens that completions append to this list wait for
  // its next pass.
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
    // A completion may start tweens, which can move the vector but not the tweens: none
    // is freed while advancing_ holds off Sweep, so a plain pointer stays good (and costs
    // no reference count on every tween, twice a frame).
    Tween* const tween = tweens[i].get();
    // Checked before Advance because the setters write through plain pointers to the transform or
    // component.
    if (tween->LostTarget()) {
      tween->Kill();
      continue;
    }
    if (!tween->Advance(deltaTime)) continue;
    // The action is moved out of the tween first, so it runs at most once. The tween is already
    // marked completed by then, so the action sees its handle as inactive.
    if (const auto completion = tween->TakeCompletion()) completion();
  }
  advancing_ = false;
  // Only this pass's list is swept; tweens that a completion killed in the other list stay until
  // that list is swept.
  Sweep(tweens);
}

void Tweens::ForgetDestroyed() {
  // LostTarget reads the target and the components, so this has to run while the destroyed objects
  // still exist in memory.
  for (TweenList* tweens : {&frameTweens_, &physicsTweens_})
    for (const auto& tween : *tweens)
      if (tween->LostTarget()) tween->Kill();
  // During a pass this does nothing, and the tweens just killed are freed by a later sweep of
  // their list.
  Sweep();
}

void Tweens::Sweep() {
  if (advancing_) return;
  Sweep(frameTweens_);
  Sweep(physicsTweens_);
}

void Tweens::Sweep(TweenList& tweens) {
  const auto ended = [](const std::shared_ptr<Tween>& tween) { return !tween->IsRunning(); };
  if (std::none_of(tweens.begin(), tweens.end(), ended)) return;
  for (const auto& tween : tweens) {
    if (!ended(tween)) continue;
    // The target may be freed already: its address is only a key here.
    const auto found = byTarget_.find(&tween->Target());
    // The plain pointer leaves the map before erase_if below frees the tween, so byTarget_ never
    // keeps a pointer to a freed one. The lookup finds an entry because Start registers each tween
    // and only this function unregisters it.
    std::erase(found->second, tween.get());
    // Dropping empty entries keeps the map from collecting addresses of objects that have no
    // tweens left.
    if (found->second.empty()) byTarget_.erase(found);
  }
  std::erase_if(tweens, ended);
}

}  // namespace tandem::platform
