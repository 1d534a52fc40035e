#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tandem::platform {

/// Named raw input axes (-1 to 1), written by the input backend each frame.
class Input {
 public:
  [[nodiscard]] float GetAxisRaw(std::string_view axis) const {
    const auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
  }
  void SetAxisRaw(std::string axis, float value) { axes_[std::move(axis)] = value; }

 private:
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace tandem::platform
