#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace tandem::platform {

class Runtime;
struct PhysicsWatch;

/// A node of the scene: name, tag, physics layer, activation, transform and components.
/// Created and owned by the Runtime; destroyed with its subtree at the end of a frame.
class GameObject {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  [[nodiscard]] Runtime& runtime() const { return runtime_; }
  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The tag of an object nobody has tagged.
  static constexpr std::string_view kUntagged = "Untagged";
  [[nodiscard]] const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0 to 31.
  [[nodiscard]] int Layer() const { return layer_; }
  void SetLayer(int layer);

  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and through every parent. Kept up to date by SetActive and by
  /// re-parenting, so asking costs nothing in the per-step loops.
  [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Setting the value it has already does nothing.
  void SetActive(bool active);

  /// Run-wide stamp of the last change to anything the physics world reads from this
  /// object: its own or an ancestor's transform, activity, parent, layer, components or
  /// their settings. Unchanged stamps let the world skip the object when it syncs.
  [[nodiscard]] std::uint64_t Revision() const { return revision_; }
  /// The stamp of the last change other than a move or turn of this object itself (by
  /// its own transform): a collider on the object keeps its outline in the frame of a
  /// body on the same object through such a change.
  [[nodiscard]] std::uint64_t NonPoseRevision() const { return nonPoseRevision_; }
  /// Stamps this object and its subtree as changed; components call it from setters
  /// whose effect reaches the physics world.
  void MarkChanged();
  /// The same for a move or turn of this object by its own transform: its own stamp is a
  /// pose change only, its descendants' a change of every kind.
  void MarkMoved();

  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
  /// For Ref<GameObject>: expires when the object is freed.
  [[nodiscard]] std::weak_ptr<const void> LifeWatch() const { return lifetime_.Watch(); }
  [[nodiscard]] bool KeptAcrossSceneLoads() const { return keepAcrossLoads_; }
  /// Stable id for the run, in creation order; useful for deterministic ordering and logs.
  [[nodiscard]] std::uint64_t Id() const { return id_; }

  // Hierarchy shortcuts over the transform.
  [[nodiscard]] GameObject* Parent() const;
  void SetParent(GameObject* parent, bool worldPoseStays = true);
  [[nodiscard]] std::size_t ChildCount() const { return transform_.ChildCount(); }
  [[nodiscard]] GameObject& Child(std::size_t index) const { return transform_.Child(index).Owner(); }

  /// Constructs T(*this, args...), calls its OnCreate and registers it with the runtime.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), FrameHooks<T>());
    return ref;
  }

  /// First live component of type T on this object, or null. The answer is cached per
  /// type until a component is added to or destroyed on this object.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    const void* key = &LookupKey<T>::id;
    for (const CachedLookup& hit : lookups_)
      if (hit.key == key) return static_cast<T*>(hit.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) {
          found = t;
          break;
        }
    lookups_.push_back({key, found});
    return found;
  }

  /// First T on this object or any descendant, depth first, in child order.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (std::size_t i = 0; i < ChildCount(); ++i)
      if (T* t = Child(i).GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).GetComponentsInChildren(out, includeInactive);
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class PhysicsWorld;
  /// One address per component type: the key of the lookup cache, no type names compared.
  template <class T>
  struct LookupKey {
    static constexpr char id = 0;
  };
  struct CachedLookup {
    const void* key;
    void* found;
  };

  /// The frame hooks (Component::Hook bits) that T or a base between it and Component
  /// declares: a pass of the runtime can leave out a component whose hook for it is
  /// Component's own, which does nothing. Where T declares it, `&T::Hook` is T's member.
  template <class T>
  static constexpr unsigned FrameHooks() {
    return (std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()> ? 0u : Component::kFirstFrameHook) |
           (std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()> ? 0u : Component::kFixedStepHook) |
           (std::is_same_v<decltype(&T::OnFrame), void (Component::*)()> ? 0u : Component::kFrameHook) |
           (std::is_same_v<decltype(&T::OnGui), void (Component::*)(ImmediateGui&)> ? 0u : Component::kGuiHook);
  }
  void Attach(std::unique_ptr<Component> component, unsigned frameHooks);
  /// A fresh change stamp on this object alone; the physics world hears of it.
  void Stamp();
  /// The same for a change of its pose only.
  void StampPose();
  /// After a change of activity or parent: recomputes the cached activity of the subtree
  /// and stamps it as changed.
  void RefreshHierarchy();
  /// After a component was added or marked destroyed.
  void ForgetLookups() { lookups_.clear(); }

  Runtime& runtime_;
  Transform transform_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool keepAcrossLoads_ = false;
  std::uint64_t id_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t nonPoseRevision_ = 0;
  /// The physics world's record of this object while a body or collider is on it, else
  /// null. Declared before the components, so that it outlives their unregistering.
  PhysicsWatch* physicsWatch_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  /// GetComponent answers, null ones included; cleared whenever components_ changes.
  mutable std::vector<CachedLookup> lookups_;
  Lifetime lifetime_;
};

}  // namespace tandem::platform
