#pragma once

#include <functional>
#include <string>

namespace tandem::platform {

class GameObject;
class Runtime;

/// A template of an object tree; each Instantiate builds a new, independent copy.
class Prefab {
 public:
  using Builder = std::function<GameObject&(Runtime&)>;
  Prefab() = default;
  Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] bool Valid() const { return static_cast<bool>(builder_); }
  GameObject& Instantiate(Runtime& runtime) const { return builder_(runtime); }

 private:
  std::string name_;
  Builder builder_;
};

}  // namespace tandem::platform
