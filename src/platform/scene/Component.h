#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/Seconds.h"

namespace tandem::platform {

class Collider2D;
class GameObject;
class ImmediateGui;
class Runtime;
class Transform;

/// Base of every behaviour attached to a scene object. The runtime calls the hooks below
/// in a fixed order each frame (see Runtime::Frame); components of inactive objects, and
/// disabled components, get no calls.
class Component {
 public:
  /// Which frame hooks a component type declares, as bits: the runtime's passes visit
  /// only the components whose type has the pass's hook.
  enum Hook : unsigned {
    kFirstFrameHook = 1u << 0,
    kFixedStepHook = 1u << 1,
    kFrameHook = 1u << 2,
    kGuiHook = 1u << 3,
  };

  explicit Component(GameObject& owner) : owner_(owner) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return owner_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Runtime& runtime() const;

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active through all its parents, and not destroyed.
  [[nodiscard]] bool IsActiveAndEnabled() const;
  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
  /// For Ref<T>: expires when the component is freed.
  [[nodiscard]] std::weak_ptr<const void> LifeWatch() const { return lifetime_.Watch(); }

  /// Right after the component is added to its object.
  virtual void OnCreate() {}
  /// Once, before the component's first frame step (or first physics step, if earlier).
  virtual void OnFirstFrame() {}
  /// Every frame, after the physics steps of that frame.
  virtual void OnFrame() {}
  /// Every fixed physics step of 0.02 s, before the physics world advances.
  virtual void OnFixedStep() {}
  /// After a physics step, for contacts of any collider of this object with another.
  virtual void OnTriggerBegin(Collider2D& /*other*/) {}
  virtual void OnTriggerEnd(Collider2D& /*other*/) {}
  virtual void OnCollisionBegin(Collider2D& /*other*/) {}
  /// Immediate-mode drawing pass, after the frame is simulated.
  virtual void OnGui(ImmediateGui& /*gui*/) {}
  /// When the application is about to quit.
  virtual void OnApplicationQuit() {}

  /// Runs a timed sequence owned by this component: it runs at once up to its first wait
  /// and then to its end, unless this component is destroyed first.
  RoutineHandle StartRoutine(Routine routine);
  /// Calls the operation registered under `operation` after `delay` of game time.
  void Invoke(std::string_view operation, Seconds delay);
  /// Calls it after `delay` and then every `period`, for as long as the component lives.
  void InvokeRepeating(std::string_view operation, Seconds delay, Seconds period);
  /// Runs a registered operation now; false (and a log error) when none has that name.
  bool CallOperation(std::string_view operation);

 protected:
  /// Stamps the object's subtree as changed (GameObject::MarkChanged), for setters whose
  /// effect reaches the physics world.
  void MarkChanged() const;
  /// Makes `operation` callable by name through Invoke and InvokeRepeating.
  void RegisterOperation(std::string operation, std::function<void()> body);

 private:
  friend class Runtime;
  GameObject& owner_;
  bool enabled_ = true;
  bool started_ = false;
  bool destroyed_ = false;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
  Lifetime lifetime_;
};

}  // namespace tandem::platform
