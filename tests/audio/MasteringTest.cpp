#include "audio/Mastering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tandem {
namespace {

TEST(Mastering, NormalizesThePeakOfEitherSignAndLeavesSilenceAlone) {
  std::vector<float> mix{0.1f, -2.0f, 0.5f};
  NormalizePeak(mix, -1.0);
  // The largest magnitude is 2.0 and -1 dB is 0.8913, so everything is scaled by 0.4456 and the
  // signs stay.
  EXPECT_FLOAT_EQ(mix[1], -static_cast<float>(std::pow(10.0, -1.0 / 20.0)));
  EXPECT_FLOAT_EQ(mix[0], -mix[1] / 20.0f);
  std::vector<float> silence(4, 0.0f);
  // With a peak of zero there is no gain that reaches the target.
  NormalizePeak(silence, -1.0);
  EXPECT_EQ(silence, std::vector<float>(4, 0.0f));
}

TEST(Mastering, PcmRoundsAndStaysOffTheRails) {
  const std::vector<std::int16_t> pcm = ToPcm16({0.0f, 0.5f, -0.5f, 1.5f, -1.5f, -1.0f});
  // 0.5 times 32767 is 16383.5 and rounds away from zero. Values beyond full scale are clamped,
  // and -32768 is not used, even for -1.5.
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, -32767}));
}

// Stereo is interleaved: each channel must be handled on its own frames.
TEST(Mastering, RemovesTheOffsetOfEachChannelSeparately) {
  // The left mean is 0.2 and the right -0.2. One mean over all six samples would be 0 and change
  // nothing.
  std::vector<float> stereo{0.3f, -0.1f, 0.1f, -0.1f, 0.2f, -0.4f};
  RemoveDcOffset(stereo, 2);
  EXPECT_NEAR(stereo[0] + stereo[2] + stereo[4], 0.0f, 1e-6f);
  EXPECT_NEAR(stereo[1] + stereo[3] + stereo[5], 0.0f, 1e-6f);
  EXPECT_NEAR(stereo[0], 0.1f, 1e-6f);
  EXPECT_NEAR(stereo[5], -0.2f, 1e-6f);
}

TEST(Mastering, FadesSilenceBothEdgesOfEveryChannelAndKeepTheMiddle) {
  std::vector<float> stereo(2 * 100, 1.0f);
  ApplyEdgeFades(stereo, 2, 10, 20);
  EXPECT_EQ(stereo[0], 0.0f);
  EXPECT_EQ(stereo[1], 0.0f);
  EXPECT_EQ(stereo[198], 0.0f);
  EXPECT_EQ(stereo[199], 0.0f);
  // Frame 5 is halfway through the 10-frame fade-in. The 20-frame fade-out starts at frame 80, so
  // frame 79 is still whole.
  EXPECT_NEAR(stereo[2 * 5], 0.5f, 1e-6f);
  EXPECT_EQ(stereo[2 * 10], 1.0f);
  EXPECT_EQ(stereo[2 * 79 + 1], 1.0f);
  for (std::size_t f = 1; f < 10; ++f) EXPECT_GT(stereo[2 * f], stereo[2 * (f - 1)]);
  // A fade longer than the clip is cut to fit.
  std::vector<float> tiny(3, 1.0f);
  ApplyEdgeFades(tiny, 1, 50, 50);
  EXPECT_EQ(tiny.front(), 0.0f);
  EXPECT_EQ(tiny.back(), 0.0f);
}

std::vector<float> Sine(double hz, double seconds, float amplitude, int rate = 44100) {
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.141592653589793 * hz * static_cast<double>(i) / rate));
  return out;
}

TEST(Loudness, FollowsGainCountsTheEarsRangeMoreAndIgnoresSilenceAround) {
  const std::vector<float> tone = Sine(1000.0, 0.5, 0.5f);
  const double base = Loudness(tone, 1, 44100);
  EXPECT_NEAR(base, 20.0 * std::log10(0.5) - 3.0, 1.0) << "about a sine's power";
  std::vector<float> quieter = tone;
  for (float& v : quieter) v *= 0.1f;
  EXPECT_NEAR(Loudness(quieter, 1, 44100), base - 20.0, 0.01);
  // Mono and the same sound on both sides are equally loud.
  std::vector<float> stereo;
  for (const float v : tone) stereo.insert(stereo.end(), {v, v});
  EXPECT_NEAR(Loudness(stereo, 2, 44100), base, 0.01);
  // The weighting: the presence range counts about 4 dB more, the deep bass less.
  EXPECT_NEAR(Loudness(Sine(4000.0, 0.5, 0.5f), 1, 44100) - Loudness(Sine(200.0, 0.5, 0.5f), 1, 44100), 4.0, 0.5);
  EXPECT_LT(Loudness(Sine(25.0, 1.0, 0.5f), 1, 44100), base - 3.0);
  // A short sound with silence around it is as loud as the sound alone.
  std::vector<float> padded(44100, 0.0f);
  const std::vector<float> blip = Sine(1000.0, 0.15, 0.5f);
  std::copy(blip.begin(), blip.end(), padded.begin() + 20000);
  EXPECT_NEAR(Loudness(padded, 1, 44100), Loudness(blip, 1, 44100), 1.5);
  EXPECT_EQ(Loudness(std::vector<float>(1000, 0.0f), 1, 44100), -70.0);
  EXPECT_EQ(Loudness({}, 2, 44100), -70.0);
}

TEST(Loudness, NormalizingReachesTheTargetUnlessThePeakWouldPassItsCeiling) {
  std::vector<float> tone = Sine(1000.0, 0.5, 0.05f);
  NormalizeLoudness(tone, 1, 44100, -20.0, -1.0);
  EXPECT_NEAR(Loudness(tone, 1, 44100), -20.0, 0.01);
  // A lone spike over a quiet bed: bringing the bed up would push the spike past -1 dBFS.
  std::vector<float> spiky = Sine(1000.0, 0.5, 0.01f);
  spiky[1000] = 0.5f;
  NormalizeLoudness(spiky, 1, 44100, -3.0, -1.0);
  float peak = 0.0f;
  for (const float v : spiky) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(20.0 * std::log10(peak), -1.0, 1e-3);
  EXPECT_LT(Loudness(spiky, 1, 44100), -3.0);
  std::vector<float> silence(100, 0.0f);
  NormalizeLoudness(silence, 1, 44100, -20.0, -1.0);
  EXPECT_EQ(silence, std::vector<float>(100, 0.0f));
}

}  // namespace
}  // namespace tandem
