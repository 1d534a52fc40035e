#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Seconds.h"

namespace tandem {

/// A finished sound: 16-bit PCM ready for the audio backend.
struct PcmClip {
  /// Frames per second of every clip the game synthesizes.
  static constexpr int kDefaultSampleRate = 44100;

  std::string name;
  /// Frames per second; default 44100.
  int sampleRate = kDefaultSampleRate;
  /// 1 (mono) or 2 (stereo); stereo samples are interleaved left, right.
  int channels = 1;
  std::vector<std::int16_t> samples;
  /// True for music: the last frame runs straight into the first.
  bool loops = false;

  [[nodiscard]] std::size_t FrameCount() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  [[nodiscard]] platform::Seconds Duration() const {
    return platform::Seconds(static_cast<double>(FrameCount()) / sampleRate);
  }
};

}  // namespace tandem
