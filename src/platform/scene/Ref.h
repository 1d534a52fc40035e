#pragma once

#include <memory>

namespace tandem::platform {

/// The life of a scene object or component as others may watch it: the token dies with
/// its owner, so a watcher learns the owner is gone without touching freed memory.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  [[nodiscard]] std::weak_ptr<const void> Watch() const {
    // Made on the first watch: most objects and components are never watched, and a
    // level builds thousands of them.
    if (!token_) token_ = std::make_shared<const char>(0);
    return token_;
  }

 private:
  mutable std::shared_ptr<const void> token_;
};

/// A checked reference to a component or scene object that may go away before the holder
/// does, such as a piece of a level seen from a character: Get() is null once the target
/// is destroyed or marked for destruction, never a dangling pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* target) { Reset(target); }

  void Reset(T* target = nullptr) {
    target_ = target;
    watch_ = target != nullptr ? target->LifeWatch() : std::weak_ptr<const void>{};
  }
  [[nodiscard]] T* Get() const {
    if (target_ == nullptr || watch_.expired() || target_->IsDestroyed()) return nullptr;
    return target_;
  }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  /// Whether this refers to `other` (which may be gone; compared by address only).
  [[nodiscard]] bool Is(const T* other) const { return Get() != nullptr && target_ == other; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> watch_;
};

}  // namespace tandem::platform
