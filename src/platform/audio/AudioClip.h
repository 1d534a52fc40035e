#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/audio/AudioBuffer.h"
#include "platform/Seconds.h"

namespace tandem::platform {

/// A sound by name with its samples, shared between every source that plays it.
/// A clip may carry a name without samples (headless runs record names only); a clip
/// with neither is empty and plays nothing.
class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::string name, std::shared_ptr<const AudioBuffer> buffer = nullptr)
      : name_(std::move(name)), buffer_(std::move(buffer)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  /// The samples, or null for a clip known by name only.
  [[nodiscard]] const std::shared_ptr<const AudioBuffer>& Buffer() const { return buffer_; }
  [[nodiscard]] bool Empty() const { return name_.empty() && buffer_ == nullptr; }
  /// Playing time at normal speed; zero without samples.
  [[nodiscard]] Seconds Length() const { return buffer_ ? buffer_->Duration() : Seconds{}; }

  /// Same name and the same shared samples.
  friend bool operator==(const AudioClip&, const AudioClip&) = default;

 private:
  std::string name_;
  std::shared_ptr<const AudioBuffer> buffer_;
};

}  // namespace tandem::platform
