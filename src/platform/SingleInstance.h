#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>

namespace tandem::platform {

// What a class with one live component does when a second one is created. A policy
// either claims the slot at creation (Claim) or finds the component lazily on first use
// (Find); SingleInstance takes one of them as its parameter. The claiming policies use
// the component's runtime and object only when instantiated, so a header may name them
// without including the runtime.

/// The first one created stays; a newer one is left alone and never becomes the instance.
struct KeepFirst {
  template <class T>
  static void Claim(T*& slot, T& newer) {
    if (slot == nullptr) slot = &newer;
  }
};

namespace single_instance_detail {
/// The whole-run policies' claim: the root object carrying the component survives scene
/// loads, and a newer component takes `removeObject` ? its whole object : only itself away.
template <bool removeObject, class T>
void ClaimForTheRun(T*& slot, T& newer) {
  auto& object = newer.gameObject();
  if (object.Parent() == nullptr) newer.runtime().KeepAcrossSceneLoads(object);
  if (slot == nullptr) {
    slot = &newer;
  } else if constexpr (removeObject) {
    newer.runtime().Destroy(object);
  } else {
    newer.runtime().Destroy(newer);
  }
}
}  // namespace single_instance_detail

/// For components that live for the whole run: the root object carrying one survives
/// scene loads, and a newer component removes itself (only the component, its object stays).
struct RemoveNewer {
  template <class T>
  static void Claim(T*& slot, T& newer) {
    single_instance_detail::ClaimForTheRun<false>(slot, newer);
  }
};

/// As RemoveNewer, but a newer component takes its whole object away, children included.
struct DestroyNewerObject {
  template <class T>
  static void Claim(T*& slot, T& newer) {
    single_instance_detail::ClaimForTheRun<true>(slot, newer);
  }
};

/// A policy that registers the component when it is created.
template <class Policy, class T>
concept ClaimsAtCreation = requires(T*& slot, T& newer) { Policy::Claim(slot, newer); };

/// A policy that is not told of creations but finds the component when first asked.
template <class Policy, class T>
concept FindsOnFirstUse = requires { { Policy::template Find<T>() } -> std::convertible_to<T*>; };

/// The class-wide `instance` of a class with one live component, with `Policy` deciding
/// what a second one does. Callers say whether they rely on it: `instance.Required()` or
/// `instance.Maybe()`. It also reads as a plain pointer (`instance->Foo()`, `if (instance)`,
/// `instance == nullptr`, `X* x = instance`) and may be set or reset like one, so that
/// tests can stand a component in or clear it.
///
/// The class calls Claim from OnCreate (claiming policies) and Release from its destructor.
template <class T, class Policy>
class SingleInstance {
 public:
  constexpr SingleInstance() = default;
  /// Empty, so that `cond ? instance : nullptr` reads as it does with a pointer.
  constexpr SingleInstance(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  SingleInstance& operator=(T* component) {
    live_ = component;
    return *this;
  }
  operator T*() const { return live_; }  // NOLINT(google-explicit-constructor): reads as the pointer it replaces
  T* operator->() const { return live_; }
  [[nodiscard]] T* Get() const { return live_; }

  /// The instance, where the caller relies on there being one (a failed assertion names T
  /// when there is none). A finding policy looks it up first.
  [[nodiscard]] T& Required() {
    T* live = Maybe();
    assert(live != nullptr && "the single instance this code relies on is missing");
    return *live;
  }
  /// The instance, or nullptr where the caller copes with there being none. A finding
  /// policy looks it up first.
  [[nodiscard]] T* Maybe() {
    if constexpr (FindsOnFirstUse<Policy, T>) {
      return Resolve();
    } else {
      return live_;
    }
  }

  /// A component being created: the policy decides whether it becomes the instance.
  void Claim(T& newer)
    requires ClaimsAtCreation<Policy, T>
  {
    // A scratch runtime builds on a worker beside the game: what it builds must leave the
    // game's instances alone.
    if constexpr (requires { newer.runtime().IsGame(); })
      assert(newer.runtime().IsGame() && "a class-wide instance claimed in a scratch runtime");
    Policy::Claim(live_, newer);
  }

  /// The instance, found by the policy and kept on first use; nullptr while there is none
  /// to find (a miss is not kept, so a later call looks again).
  [[nodiscard]] T* Resolve()
    requires FindsOnFirstUse<Policy, T>
  {
    if (live_ == nullptr) live_ = Policy::template Find<T>();
    return live_;
  }

  /// A component going away: empties the slot if it held this one.
  void Release(const T& leaving) {
    if (live_ == &leaving) live_ = nullptr;
  }

 private:
  T* live_ = nullptr;
};

}  // namespace tandem::platform
