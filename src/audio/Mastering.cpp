#include "audio/Mastering.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "audio/BiquadFilter.h"

namespace tandem {
namespace {
/// Largest 16-bit magnitude used; -32768 is left out so both signs reach the same level.
constexpr float kPcmLimit = 32767.0f;
/// Loudness of silence, and the level under which a block counts as silent; -70.
constexpr double kSilentLoudness = -70.0;
/// How far below the average a block may be and still count, dB; 10.
constexpr double kRelativeGate = 10.0;
/// Length of a loudness block, seconds; 0.1.
constexpr double kLoudnessBlockSeconds = 0.1;

/// The loudness meters' weighting: a shelf of +4 dB above about 1.7 kHz, where the ear
/// is most sensitive, and a high pass at about 38 Hz.
struct LoudnessWeighting {
  explicit LoudnessWeighting(int sampleRate)
      : shelf(BiquadFilter::HighShelf(1681.97, 3.99984, 0.7071752, sampleRate)),
        highPass(BiquadFilter::HighPass(38.13547, 0.5003270, sampleRate)) {}
  float Process(float x) { return highPass.Process(shelf.Process(x)); }
  BiquadFilter shelf;
  BiquadFilter highPass;
};

double ToDb(double power) { return power > 0.0 ? 10.0 * std::log10(power) : -1e9; }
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

double Loudness(const std::vector<float>& samples, int channels, int sampleRate) {
  assert(channels > 0 && sampleRate > 0);
  const std::size_t stride = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / stride;
  if (frames == 0) return kSilentLoudness;
  // Weighted power per frame, the mean over the channels: a mono clip and the same clip on
  // both sides read alike.
  std::vector<LoudnessWeighting> weights(stride, LoudnessWeighting(sampleRate));
  std::vector<double> power(frames, 0.0);
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < stride; ++c) {
      const double y = weights[c].Process(samples[f * stride + c]);
      power[f] += y * y;
    }
    power[f] /= static_cast<double>(stride);
  }
  const auto block = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kLoudnessBlockSeconds * sampleRate)));
  const std::size_t hop = std::max<std::size_t>(1, block / 2);
  std::vector<double> blocks;
  for (std::size_t start = 0; start == 0 || start + block <= frames; start += hop) {
    const std::size_t end = std::min(frames, start + block);
    double sum = 0.0;
    for (std::size_t f = start; f < end; ++f) sum += power[f];
    blocks.push_back(sum / static_cast<double>(end - start));
    if (end == frames) break;
  }
  const auto meanAbove = [&blocks](double floorDb) {
    double sum = 0.0;
    int count = 0;
    for (const double b : blocks)
      if (ToDb(b) > floorDb) {
        sum += b;
        ++count;
      }
    return count > 0 ? sum / count : 0.0;
  };
  const double loud = meanAbove(kSilentLoudness);
  if (loud <= 0.0) return kSilentLoudness;
  return std::max(kSilentLoudness, ToDb(meanAbove(ToDb(loud) - kRelativeGate)));
}

void NormalizeLoudness(std::vector<float>& samples, int channels, int sampleRate, double loudness, double peakDbfs) {
  assert(peakDbfs < 0.0);
  float peak = 0.0f;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  const double now = Loudness(samples, channels, sampleRate);
  if (peak == 0.0f || now <= kSilentLoudness) return;
  const double gain = std::min(std::pow(10.0, (loudness - now) / 20.0), std::pow(10.0, peakDbfs / 20.0) / peak);
  for (float& s : samples) s = static_cast<float>(s * gain);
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
