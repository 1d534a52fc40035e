#pragma once

namespace tandem {

enum class Waveform { Sine, Square, Triangle, Saw };

/// A phase-accumulator tone generator. Square and saw edges are smoothed (PolyBLEP) so
/// high notes do not alias into harsh whistles.
class Oscillator {
 public:
  Oscillator(Waveform waveform, double sampleRate);

  /// Hz; may change every sample for sweeps and vibrato.
  void SetFrequency(double hz) { increment_ = hz / sampleRate_; }
  /// Share of each square cycle spent high, in (0, 1); default 0.5.
  void SetPulseWidth(double width) { pulseWidth_ = width; }
  /// Cycle position in [0, 1) of the next sample.
  void SetPhase(double phase) { phase_ = phase; }
  [[nodiscard]] double Phase() const { return phase_; }

  /// The next sample, in [-1, 1].
  float Next();

 private:
  [[nodiscard]] double Square() const;
  [[nodiscard]] double Triangle() const;
  [[nodiscard]] double Saw() const;
  [[nodiscard]] double Blep(double t) const;

  Waveform waveform_;
  double sampleRate_;
  double phase_ = 0.0;
  double increment_ = 0.0;
  double pulseWidth_ = 0.5;
};

}  // namespace tandem
