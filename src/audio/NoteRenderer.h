#pragma once

#include <cstdint>
#include <vector>

#include "audio/Instrument.h"
#include "audio/ScoreNote.h"

namespace tandem {

/// Turns one note of an instrument into mono samples, release tail included.
class NoteRenderer {
 public:
  explicit NoteRenderer(double sampleRate) : sampleRate_(sampleRate) {}

  /// heldSeconds is how long the note is down; noiseSeed makes drum hiss repeatable.
  [[nodiscard]] std::vector<float> Render(const Instrument& instrument, const ScoreNote& note,
                                          double heldSeconds, std::uint64_t noiseSeed) const;
  /// Hz of a MIDI key in equal temperament, A4 (69) at 440 Hz.
  static double FrequencyOf(double key);

 private:
  [[nodiscard]] std::vector<float> Tone(const Instrument& instrument, const ScoreNote& note,
                                        double heldSeconds) const;
  [[nodiscard]] std::vector<float> Kick(const Instrument& instrument) const;
  [[nodiscard]] std::vector<float> Snare(const Instrument& instrument, std::uint64_t seed) const;
  [[nodiscard]] std::vector<float> HiHat(const Instrument& instrument, std::uint64_t seed) const;
  [[nodiscard]] std::size_t SamplesFor(double seconds) const;

  double sampleRate_;
};

}  // namespace tandem
