#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/tweens/Ease.h"
#include "platform/tweens/LoopType.h"
#include "platform/tweens/RotateMode.h"
#include "platform/Seconds.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenHandle.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace tandem::platform {

class Component;
class GameObject;
class RectTransform;
class Runtime;
class TextLabel;

/// Animates values over game time: each tween starts at once from the value it finds when
/// created and eases to its target; it keeps running while its object is inactive. The
/// target of a tween, for Kill, is the object whose transform it moves, or the object of
/// the UI component it drives. New tweens ease with kDefaultEase and play once.
///
/// The runtime advances all tweens once per frame (step 7) by the frame's game delta. A
/// tween whose target object, UI component or linked component is destroyed ends without
/// completing: it stops moving at once and is dropped when they are removed. Tweens started while tweens advance (from a completion) first move in the next
/// frame.
class Tweens {
 public:
  explicit Tweens(Runtime& runtime) : runtime_(runtime) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// World position.
  TweenHandle Move(GameObject& target, Vector3 position, Seconds duration);
  TweenHandle LocalMove(GameObject& target, Vector3 position, Seconds duration);
  /// World y only; x and z stay free for others to change meanwhile.
  TweenHandle MoveY(GameObject& target, float y, Seconds duration);
  /// Local x only.
  TweenHandle LocalMoveX(GameObject& target, float x, Seconds duration);
  /// World Euler angles, degrees. Fast turns the short way and may start from an angle
  /// equivalent to the current one (350 becomes -10 on the way to 10); FastBeyond360 runs
  /// from the current angles to `euler` exactly, however many turns apart.
  TweenHandle Rotate(GameObject& target, Vector3 euler, Seconds duration, RotateMode mode = RotateMode::Fast);
  /// World Euler angles from the current ones to the current ones plus `deltaEuler`,
  /// degrees, beyond 360 if need be; with incremental loops it keeps turning.
  TweenHandle RotateBy(GameObject& target, Vector3 deltaEuler, Seconds duration);
  TweenHandle LocalScale(GameObject& target, Vector3 scale, Seconds duration);
  /// Anchored position of a user-interface rectangle, canvas units.
  TweenHandle AnchorPos(RectTransform& rect, Vector2 position, Seconds duration);
  /// Types `text` into the label, replacing what it showed: at progress p it shows the
  /// first round(p x n) of the n visible characters (see TypedText; the label's rich-text
  /// flag decides whether tags count).
  TweenHandle TypeText(TextLabel& label, std::string text, Seconds duration);

  /// Stops every tween of `target` without completing it; how many were running.
  std::size_t Kill(const GameObject& target);
  [[nodiscard]] std::size_t ActiveCount() const;
  [[nodiscard]] std::size_t ActiveCount(const GameObject& target) const;

  /// Step 7 of a frame. Completions run in the order their tweens were started.
  /// Tweens of objects with a kinematic body are left to AdvancePhysics.
  void Advance(Seconds deltaTime);
  /// In each fixed step, before the physics world moves: the tweens that drive kinematic
  /// bodies advance by the step's length.
  void AdvancePhysics(Seconds stepTime);
  /// Drops the tweens whose target object, driven component or linked component is
  /// marked destroyed, before the runtime removes them.
  void ForgetDestroyed();

 private:
  using TweenList = std::vector<std::shared_ptr<Tween>>;
  TweenHandle Start(GameObject& target, const Component* component, Seconds duration, Tween::Setter setter);
  /// Frees ended tweens, unless tweens are advancing (then each pass frees its own at its
  /// end).
  void Sweep();
  void Sweep(TweenList& tweens);
  void AdvanceAll(TweenList& tweens, Seconds deltaTime);

  [[maybe_unused]] Runtime& runtime_;
  /// The tweens each pass advances, in the order they were started: a frame's pass and a
  /// physics step's each visit only their own.
  TweenList frameTweens_;
  TweenList physicsTweens_;
  /// Every tween, ended ones until they are freed, by the object it moves: a Kill of one
  /// object looks at that object's tweens only.
  std::unordered_map<const GameObject*, std::vector<Tween*>> byTarget_;
  bool advancing_ = false;
};

}  // namespace tandem::platform
