/*
 * Checks the finishing steps for a float mix, each on a few samples worked out by hand: peak
 * level, conversion to 16 bits, offset removal and edge fades. All but the conversion change the
 * buffer in place.
 */
#include "audio/Mastering.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tandem
