#pragma once

#include <vector>

#include "audio/Song.h"

namespace tandem {

/// Mixes the voices of a song into interleaved stereo floats (left, right).
class SongRenderer {
 public:
  explicit SongRenderer(double sampleRate) : sampleRate_(sampleRate) {}

  /// Exactly one period of the song: whatever rings past the last bar (note tails,
  /// echoes) is folded back onto the first, so the result repeats without a seam.
  [[nodiscard]] std::vector<float> RenderLoop(const Song& song) const;
  /// The song once, from its first bar until its last tail and echo have died away.
  [[nodiscard]] std::vector<float> RenderOnce(const Song& song) const;

  /// Frames of one period of the song.
  [[nodiscard]] std::size_t LoopFrames(const Song& song) const;

 private:
  /// Sums every voice into left and right and the echo send; wraps at `period` frames
  /// when it is non-zero, otherwise grows the buffers to fit.
  void Mix(const Song& song, std::size_t period, std::vector<float>& left,
           std::vector<float>& right, std::vector<float>& send) const;
  void AddEcho(const Song& song, bool wrap, const std::vector<float>& send,
               std::vector<float>& left, std::vector<float>& right) const;

  double sampleRate_;
};

}  // namespace tandem
