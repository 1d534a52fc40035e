#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Seconds.h"

namespace tandem::platform {

/// Decoded or synthesized sound: 16-bit signed samples, channels interleaved
/// (left, right, left, right, ... for stereo).
struct AudioBuffer {
  /// Sample frames per second, Hz; 44100.
  int sampleRate = 44100;
  /// Interleaved channels, 1 (mono) or 2 (stereo); 1.
  int channels = 1;
  std::vector<std::int16_t> samples;

  /// Number of sample frames (one sample per channel each).
  [[nodiscard]] std::size_t FrameCount() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  [[nodiscard]] Seconds Duration() const {
    return sampleRate > 0 ? Seconds(static_cast<double>(FrameCount()) / sampleRate) : Seconds{};
  }
};

}  // namespace tandem::platform
