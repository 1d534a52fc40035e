/*
 * Finishes a float mix in place and then converts it to 16-bit samples. The steps are separate
 * functions and the caller picks their order: removing the offset moves the peaks, so it belongs
 * before NormalizePeak, and ToPcm16 comes last because it rounds and clips.
 */
#include "audio/Mastering.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace tandem {
namespace {
/// Largest 16-bit magnitude used; -32768 is left out so both signs reach the same level.
constexpr float kPcmLimit = 32767.0f;
}  // namespace

void RemoveDcOffset(std::vector<float>& samples, int channels) {
  assert(channels > 0);
  const std::size_t stride = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / stride;
  if (frames == 0) return;
  for (std::size_t c = 0; c < stride; ++c) {
    // Summed in double, because adding many small samples to a large float total loses precision.
    double sum = 0.0;
    for (std::size_t i = c; i < samples.size(); i += stride) sum += samples[i];
    const auto mean = static_cast<float>(sum / static_cast<double>(frames));
    for (std::size_t i = c; i < samples.size(); i += stride) samples[i] -= mean;
  }
}

void ApplyEdgeFades(std::vector<float>& samples, int channels, int fadeInFrames, int fadeOutFrames) {
  assert(channels > 0 && fadeInFrames >= 0 && fadeOutFrames >= 0);
  const std::size_t stride = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / stride;
  // Sine squared: a fade of four frames gets the gains 0, 0.146, 0.5 and 0.854.
  auto gainAt = [](std::size_t step, int steps) {
    // Frame 0 of a fade is silent; the curve reaches 1 one frame past its end.
    const double x = static_cast<double>(step) / steps;
    const double s = std::sin(0.5 * std::numbers::pi * x);
    return static_cast<float>(s * s);
  };
  // A clip shorter than its fade gets just the start of the curve. A fade of zero frames skips the
  // loop, so gainAt is not asked to divide by zero.
  const std::size_t in = std::min<std::size_t>(static_cast<std::size_t>(fadeInFrames), frames);
  for (std::size_t f = 0; f < in; ++f) {
    for (std::size_t c = 0; c < stride; ++c) samples[f * stride + c] *= gainAt(f, fadeInFrames);
  }
  const std::size_t out = std::min<std::size_t>(static_cast<std::size_t>(fadeOutFrames), frames);
  for (std::size_t k = 0; k < out; ++k) {
    const std::size_t f = frames - 1 - k;
    for (std::size_t c = 0; c < stride; ++c) samples[f * stride + c] *= gainAt(k, fadeOutFrames);
  }
}

void NormalizePeak(std::vector<float>& samples, double peakDbfs) {
  assert(peakDbfs < 0.0);
  float peak = 0.0f;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  // Silence has no peak to divide by.
  if (peak == 0.0f) return;
  // For -3 dBFS the target is about 0.708, so a peak of 0.5 gives a scale of about 1.416.
  const auto scale = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
  for (float& s : samples) s *= scale;
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamped before the cast, since a louder value would not fit in 16 bits.
    const float scaled = std::clamp(samples[i] * kPcmLimit, -kPcmLimit, kPcmLimit);
    pcm[i] = static_cast<std::int16_t>(std::lround(scaled));
  }
  return pcm;
}

}  // namespace tandem
