#include "platform/audio/AudioLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tandem::platform {
namespace {

constexpr int kRate = 44100;

/// Interleaved stereo: `voices` sines of full amplitude each, both sides alike.
std::vector<float> Chord(int voices, double seconds, float amplitude = 1.0f) {
  std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate), 0.0f);
  for (int v = 0; v < voices; ++v)
    for (std::size_t f = 0; f < out.size() / 2; ++f) {
      const auto s = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * (220.0 + 97.0 * v) * f / kRate));
      out[2 * f] += s;
      out[2 * f + 1] += s;
    }
  return out;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

TEST(AudioLimiter, PassesAMixUnderTheCeilingUnchangedOnlyDelayed) {
  AudioLimiter limiter(kRate, 2);
  const std::vector<float> in = Chord(1, 0.2, 0.8f);
  std::vector<float> out = in;
  limiter.Process(out);
  const std::size_t lag = 2 * limiter.LatencyFrames();
  ASSERT_GT(lag, 0u);
  for (std::size_t i = 0; i < lag; ++i) ASSERT_EQ(out[i], 0.0f);
  for (std::size_t i = lag; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - lag]) << i;
}

struct Overload {
  const char* name;
  std::vector<float> mix;
};

// Several full-scale sounds at once, a sudden jump and a lone spike: none passes the ceiling.
TEST(AudioLimiter, NothingPassesTheCeilingHoweverManySoundsPlayAtOnce) {
  std::vector<float> jump(2 * kRate / 2, 0.0f);
  for (std::size_t i = jump.size() / 2; i < jump.size(); ++i) jump[i] = (i / 2) % 40 < 20 ? 4.0f : -4.0f;
  std::vector<float> spike(2 * kRate / 4, 0.0f);
  spike[2 * 5000] = 10.0f;
  spike[2 * 5000 + 1] = -10.0f;
  const std::vector<Overload> cases{{"one sound at full scale", Chord(1, 0.3)},
                                    {"three at once", Chord(3, 0.3)},
                                    {"eight at once", Chord(8, 0.3)},
                                    {"silence then a loud square", jump},
                                    {"a lone spike", spike}};
  for (const Overload& c : cases) {
    AudioLimiter limiter(kRate, 2);
    std::vector<float> out = c.mix;
    limiter.Process(out);
    EXPECT_LE(Peak(out), limiter.Ceiling()) << c.name;
    EXPECT_GT(Peak(out), 0.8f * limiter.Ceiling()) << c.name << ": turned down no more than needed";
  }
}

TEST(AudioLimiter, TurnsBothSidesDownAlikeAndComesBackAfterThePeak) {
  AudioLimiter limiter(kRate, 2);
  // Loud on the left only for 0.1 s, then a quiet tone on both sides for a second.
  std::vector<float> mix = Chord(1, 1.1, 0.25f);
  for (std::size_t f = 0; f < static_cast<std::size_t>(0.1 * kRate); ++f) mix[2 * f] *= 12.0f;
  const std::vector<float> in = mix;
  limiter.Process(mix);
  const std::size_t lag = limiter.LatencyFrames();
  const std::size_t loud = static_cast<std::size_t>(0.05 * kRate) + lag;
  EXPECT_LT(std::abs(mix[2 * loud + 1]), std::abs(in[2 * (loud - lag) + 1]) / 2.0f) << "the quiet side went down too";
  EXPECT_NEAR(mix[2 * loud] / in[2 * (loud - lag)], mix[2 * loud + 1] / in[2 * (loud - lag) + 1], 1e-4f);
  // Half a second after the peak the quiet tone is back to within 1 % of its level.
  const std::size_t late = static_cast<std::size_t>(0.7 * kRate);
  EXPECT_NEAR(Peak(mix, 2 * late, 2 * (late + kRate / 10)), 0.25f, 0.0025f);
}

// The mix comes in buffers of whatever size the sound device asks for: cutting it up
// must not change a sample.
TEST(AudioLimiter, BuffersOfAnySizeGiveTheSameOutputAsOne) {
  const std::vector<float> in = Chord(5, 0.5);
  AudioLimiter whole(kRate, 2);
  std::vector<float> once = in;
  whole.Process(once);
  AudioLimiter pieces(kRate, 2);
  std::vector<float> cut = in;
  const std::size_t sizes[] = {2, 2048, 6, 4096, 1024};  // samples, whole stereo frames
  for (std::size_t at = 0, i = 0; at < cut.size(); ++i) {
    const std::size_t size = std::min(sizes[i % std::size(sizes)], cut.size() - at);
    pieces.Process(std::span<float>(cut.data() + at, size));
    at += size;
  }
  EXPECT_EQ(cut, once);
}

}  // namespace
}  // namespace tandem::platform
