#pragma once

namespace tandem {

/// The times and level of an ADSR envelope.
struct EnvelopeShape {
  /// Seconds from silence to full level, linear; default 0.005.
  double attack = 0.005;
  /// Seconds for the fall from full level to the sustain level (to within 1 %); default 0.1.
  double decay = 0.1;
  /// Level held while the note is down, in [0, 1]; default 0.7.
  double sustain = 0.7;
  /// Seconds from the level at note-off to silence; default 0.1.
  double release = 0.1;
};

/// An ADSR amplitude envelope, advanced one sample per Next().
class Envelope {
 public:
  Envelope(const EnvelopeShape& shape, double sampleRate);

  void NoteOn();
  /// Starts the release from whatever level the envelope has reached, so a note cut
  /// short in its attack fades from there instead of jumping.
  void NoteOff();
  /// The level of the next sample, in [0, 1].
  float Next();
  /// True once the release has reached silence (and before the first NoteOn).
  [[nodiscard]] bool Finished() const { return stage_ == Stage::Idle; }

 private:
  enum class Stage { Idle, Attack, Decay, Release };

  EnvelopeShape shape_;
  int attackSamples_;
  int releaseSamples_;
  double decayFactor_;
  Stage stage_ = Stage::Idle;
  int position_ = 0;
  double level_ = 0.0;
  double decayExcess_ = 0.0;
  double releaseStart_ = 0.0;
};

}  // namespace tandem
