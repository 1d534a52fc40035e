#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tandem::platform {

/// Named raw input axes (-1 to 1), written by the input backend each frame, and which
/// kind of input the player used last.
class Input {
 public:
  /// What the player's hands are on, so that hints can name its keys or buttons.
  enum class Device {
    Pointer,     // a mouse or a finger on the on-screen buttons (also: nothing used yet)
    Keyboard,
    Controller,
  };

  [[nodiscard]] Device LastDevice() const { return lastDevice_; }
  void SetLastDevice(Device device) { lastDevice_ = device; }

  [[nodiscard]] float GetAxisRaw(std::string_view axis) const {
    const auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
  }
  void SetAxisRaw(std::string axis, float value) { axes_[std::move(axis)] = value; }

 private:
  std::map<std::string, float, std::less<>> axes_;
  Device lastDevice_ = Device::Pointer;
};

}  // namespace tandem::platform
