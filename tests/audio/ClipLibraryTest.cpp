/*
 * Synthesizes the whole clip library once and checks every clip for length, layout, loudness and
 * clean edges. The two case tables drive the parameterized tests: EveryClip runs on effects and
 * music alike, EveryEffect on the effects and EveryTrack on the music. Channel and PeakDbfs do the
 * shared measuring. The plain tests at the end check the library as a whole, including that the
 * tables cover all of it.
 */
#include "audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/ClipNames.h"
#include "audio/Mastering.h"

namespace tandem {
namespace {

// Both ends of the length range are allowed.
struct ClipCase {
  std::string_view name;
  double minSeconds;
  double maxSeconds;
  int channels;
  bool loops;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

constexpr ClipCase kEffectCases[] = {
    {clip_names::kJump, 0.15, 0.22, 1, false},     {clip_names::kLand, 0.07, 0.13, 1, false},
    {clip_names::kDie, 0.4, 0.6, 1, false},        {clip_names::kPushDoor, 0.15, 0.5, 1, false},
    {clip_names::kOpenDoor, 0.4, 1.5, 1, false},   {clip_names::kWinGame, 1.5, 2.5, 1, false},
    {clip_names::kBtnClick, 0.02, 0.045, 1, false},
};
constexpr ClipCase kMusicCases[] = {
    {clip_names::kMeadow, 16.0, 40.0, 2, true},
    {clip_names::kDusk, 16.0, 40.0, 2, true},
};

/// Synthesizing takes a while in a debug build, so every test shares one library.
const ClipLibrary& Library() {
  // Built on first use and kept until the program ends, so references to its clips stay valid
  // across tests.
  static const ClipLibrary library;
  return library;
}

// Samples of the channels alternate, so channel 1 of a stereo clip takes samples 1, 3, 5 and so
// on. They are widened to int so that the difference of two samples cannot overflow.
std::vector<int> Channel(const PcmClip& clip, int channel) {
  std::vector<int> out;
  out.reserve(clip.FrameCount());
  for (std::size_t i = static_cast<std::size_t>(channel); i < clip.samples.size();
       i += static_cast<std::size_t>(clip.channels)) {
    out.push_back(clip.samples[i]);
  }
  return out;
}

// Full scale is 0 dB and half of it about -6 dB. A silent clip gives minus infinity, which would
// pass an upper limit; the audibility test is what catches silence.
double PeakDbfs(const PcmClip& clip) {
  int peak = 0;
  for (const std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20.0 * std::log10(peak / 32767.0);
}

class EveryClip : public ::testing::TestWithParam<ClipCase> {
 protected:
  const PcmClip& Clip() const {
    const PcmClip* clip = Library().Find(GetParam().name);
    EXPECT_NE(clip, nullptr);
    return *clip;
  }
};

TEST_P(EveryClip, HasItsNameLengthAndLayout) {
  const ClipCase& want = GetParam();
  const PcmClip& clip = Clip();
  EXPECT_EQ(clip.name, want.name);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.channels, want.channels);
  EXPECT_EQ(clip.loops, want.loops);
  EXPECT_EQ(clip.samples.size() % static_cast<std::size_t>(clip.channels), 0u);
  EXPECT_GE(clip.Duration().Value(), want.minSeconds);
  EXPECT_LE(clip.Duration().Value(), want.maxSeconds);
}

TEST_P(EveryClip, IsAudibleOnEveryChannel) {
  const PcmClip& clip = Clip();
  for (int c = 0; c < clip.channels; ++c) {
    double power = 0.0;
    const std::vector<int> samples = Channel(clip, c);
    for (const int s : samples) power += static_cast<double>(s) * s;
    // The power is already a square, hence 10 and not 20 times the logarithm. The limit of -30 dB
    // is an RMS of about 1036 out of 32767, and a silent channel fails it.
    const double rmsDbfs = 10.0 * std::log10(power / static_cast<double>(samples.size()) / (32767.0 * 32767.0));
    EXPECT_GT(rmsDbfs, -30.0) << "channel " << c;
  }
}

// Fault pinned: each clip was brought to the same peak, so the effects (steady tones)
// sounded about 16 dB louder than the music (many quieter notes). Every clip now has the
// same loudness, its peak kept below the rails.
TEST_P(EveryClip, HasTheSharedLoudnessAndNeverTouchesTheRails) {
  const PcmClip& clip = Clip();
  const auto [low, high] = std::minmax_element(clip.samples.begin(), clip.samples.end());
  EXPECT_GT(*low, -32767);
  EXPECT_LT(*high, 32767);
  EXPECT_LE(PeakDbfs(clip), kClipPeakDbfs + 0.01);
  // Loudness takes interleaved floats, so the samples are first scaled to the range around -1 to
  // 1.
  std::vector<float> mix(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), mix.begin(), [](std::int16_t s) { return s / 32767.0f; });
  EXPECT_NEAR(Loudness(mix, clip.channels, clip.sampleRate), kClipLoudness, 0.1);
}

TEST_P(EveryClip, IsCentredOnZero) {
  const PcmClip& clip = Clip();
  for (int c = 0; c < clip.channels; ++c) {
    const std::vector<int> samples = Channel(clip, c);
    double sum = 0.0;
    for (const int s : samples) sum += s;
    // The mean may be off by 0.5 % of full scale, about 163 steps.
    EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())), 0.005 * 32767) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryClip, ::testing::ValuesIn(kEffectCases));
INSTANTIATE_TEST_SUITE_P(Music, EveryClip, ::testing::ValuesIn(kMusicCases));

using EveryEffect = EveryClip;

// EveryEffect is the same fixture under a second name. GoogleTest keeps suites apart by that name,
// so this test runs on the effects alone and not on the music, which need not start or end in
// silence.
TEST_P(EveryEffect, StartsAndEndsInSilence) {
  const PcmClip& clip = Clip();
  ASSERT_FALSE(clip.samples.empty());
  constexpr int kNearZero = 328;  // 1 % of full scale
  EXPECT_LE(std::abs(clip.samples.front()), kNearZero);
  EXPECT_LE(std::abs(clip.samples.back()), kNearZero);
  // The edges are faded in and out, not cut: the outer half millisecond stays quiet.
  const std::size_t edge = static_cast<std::size_t>(clip.sampleRate / 2000);
  // About 6553. The edge above is 44100 / 2000 = 22 samples, and counting samples as time works
  // because the effects are mono.
  constexpr int kQuiet = 32767 / 5;
  for (std::size_t i = 0; i < edge; ++i) {
    EXPECT_LE(std::abs(clip.samples[i]), kQuiet) << "start, sample " << i;
    EXPECT_LE(std::abs(clip.samples[clip.samples.size() - 1 - i]), kQuiet) << "end, sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, ::testing::ValuesIn(kEffectCases));

using EveryTrack = EveryClip;

TEST_P(EveryTrack, LoopsWithoutASeam) {
  const PcmClip& clip = Clip();
  for (int c = 0; c < clip.channels; ++c) {
    const std::vector<int> samples = Channel(clip, c);
    std::vector<int> steps;
    steps.reserve(samples.size());
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) steps.push_back(std::abs(samples[i + 1] - samples[i]));
    // Puts the middle step in its place without a full sort. It reorders `steps` only, so
    // `samples` still has its true first and last values for the seam.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
    const int medianStep = steps[steps.size() / 2];
    // When the track repeats, its last sample is followed by its first. That jump is measured
    // against the track's own usual step, so a median of 100 allows a seam of up to 300.
    const int seam = std::abs(samples.front() - samples.back());
    EXPECT_LE(seam, 3 * medianStep) << "channel " << c << ", median step " << medianStep;
  }
}

TEST_P(EveryTrack, IsReallyStereo) {
  const PcmClip& clip = Clip();
  // Two equal channels would have the right layout and still sound mono.
  EXPECT_NE(Channel(clip, 0), Channel(clip, 1));
}

INSTANTIATE_TEST_SUITE_P(Music, EveryTrack, ::testing::ValuesIn(kMusicCases));

TEST(ClipLibrary, MakesTheSameBytesEveryTime) {
  const ClipLibrary again;
  // Must hold before the loop, which uses the same index in both libraries.
  ASSERT_EQ(again.Clips().size(), Library().Clips().size());
  for (std::size_t i = 0; i < again.Clips().size(); ++i) {
    EXPECT_EQ(again.Clips()[i].name, Library().Clips()[i].name);
    EXPECT_TRUE(again.Clips()[i].samples == Library().Clips()[i].samples) << again.Clips()[i].name;
  }
}

TEST(ClipLibrary, OffersEveryTrackAsMusicAndNothingForUnknownNames) {
  const std::vector<const PcmClip*> tracks = Library().MusicTracks();
  ASSERT_EQ(tracks.size(), std::size(kMusicCases));
  for (const PcmClip* track : tracks) EXPECT_TRUE(track->loops) << track->name;
  EXPECT_EQ(Library().Find("Jump"), nullptr);
  EXPECT_EQ(Library().Find(""), nullptr);
  // A clip added to the library without a row in one of the tables fails here, so none can escape
  // the tests above.
  EXPECT_EQ(Library().Clips().size(), std::size(kEffectCases) + std::size(kMusicCases));
}

}  // namespace
}  // namespace tandem
