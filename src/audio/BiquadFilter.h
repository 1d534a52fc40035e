#pragma once

namespace tandem {

/// A second-order IIR filter (the usual audio cookbook shapes), one sample at a time.
class BiquadFilter {
 public:
  /// Butterworth response when q is 1/sqrt(2).
  static BiquadFilter LowPass(double cutoffHz, double q, double sampleRate);
  static BiquadFilter HighPass(double cutoffHz, double q, double sampleRate);
  /// Unity gain at the centre frequency.
  static BiquadFilter BandPass(double centreHz, double q, double sampleRate);
  /// Unity gain below the corner, `gainDb` above it.
  static BiquadFilter HighShelf(double cornerHz, double gainDb, double q, double sampleRate);

  /// A filter that passes its input unchanged.
  BiquadFilter() = default;

  float Process(float input);
  /// Forgets past samples, keeping the shape.
  void Reset();

 private:
  BiquadFilter(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace tandem
