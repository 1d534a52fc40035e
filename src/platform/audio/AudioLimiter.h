#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tandem::platform {

/// The last step of the game's mix: a look-ahead peak limiter. Just before a peak that
/// would pass the ceiling it turns the whole mix down (both sides alike, so nothing moves
/// in the stereo picture), and brings it back up smoothly after, so that however many
/// sounds play at once nothing clips. A mix that stays under the ceiling passes through
/// unchanged, only delayed by the look-ahead.
class AudioLimiter {
 public:
  struct Settings {
    /// Highest level the output reaches, dBFS; -1.
    double ceilingDbfs = -1.0;
    /// How far ahead it sees a peak coming, seconds; 0.0015.
    double lookAheadSeconds = 0.0015;
    /// Time the gain takes to come 63 % of the way back after a peak, seconds; 0.1.
    double releaseSeconds = 0.1;
  };

  AudioLimiter(int sampleRate, int channels) : AudioLimiter(sampleRate, channels, Settings{}) {}
  AudioLimiter(int sampleRate, int channels, Settings settings);

  /// Limits interleaved frames in place; the output is the input of LatencyFrames() earlier.
  void Process(std::span<float> samples);
  /// Frames the output lags the input.
  [[nodiscard]] std::size_t LatencyFrames() const { return window_ - 1; }
  /// The output's highest magnitude, full scale 1.
  [[nodiscard]] float Ceiling() const { return ceiling_; }

 private:
  std::size_t channels_;
  float ceiling_;
  /// Frames of look-ahead: the gain a peak needs is held, and eased into, over them.
  std::size_t window_;
  /// Share of the way back to full gain that the gain comes each frame.
  double release_;
  /// The gain as the release brings it back, before the look-ahead.
  double envelope_ = 1.0;
  /// The smallest envelope of the last window_ frames, kept as a queue of falling
  /// candidates (frame number, envelope) in a ring of window_ places.
  std::vector<std::size_t> candidateFrames_;
  std::vector<double> candidateGains_;
  std::size_t candidateFirst_ = 0;
  std::size_t candidateCount_ = 0;
  /// Those smallest envelopes over the last window_ frames, and their sum: the gain is
  /// their mean, so it eases down over the look-ahead into a peak.
  std::vector<double> held_;
  double heldSum_;
  /// The last window_ input frames, interleaved.
  std::vector<float> delay_;
  std::size_t frame_ = 0;
};

}  // namespace tandem::platform
