#include "audio/SongRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/NotePattern.h"

namespace tandem {
namespace {

constexpr double kRate = 8000.0;

/// One bar at 120 bpm (2 s) of a single sine voice playing `line`.
Song OneVoiceSong(std::string_view line, float pan, float echoSend = 0.0f) {
  Song song;
  song.name = "test";
  song.bpm = 120.0;
  song.beatsPerBar = 4;
  song.bars = 1;
  Instrument tone;
  tone.waveform = Waveform::Sine;
  tone.envelope = {0.01, 0.1, 0.8, 0.2};
  tone.pan = pan;
  tone.echoSend = echoSend;
  ParsedPattern notes = NotePattern::Parse(line, song.beatsPerBar);
  EXPECT_EQ(notes.error, "");
  song.voices.push_back({tone, notes.notes});
  return song;
}

double PeakOf(const std::vector<float>& interleaved, std::size_t channel) {
  double peak = 0.0;
  for (std::size_t i = channel; i < interleaved.size(); i += 2) peak = std::max(peak, std::abs(double{interleaved[i]}));
  return peak;
}

struct PanCase {
  float pan;
  double leftShare;  // of the louder side's peak
  double rightShare;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << "pan " << c.pan; }

class Panning : public ::testing::TestWithParam<PanCase> {};

// Catches swapped or mis-strided channels: a hard-panned voice must land on its side only.
TEST_P(Panning, PutsTheVoiceOnItsSideOfTheInterleavedFrames) {
  const SongRenderer renderer(kRate);
  const std::vector<float> mix = renderer.RenderLoop(OneVoiceSong("A4:2 r:2", GetParam().pan));
  ASSERT_EQ(mix.size(), 2 * renderer.LoopFrames(OneVoiceSong("r:4", 0.0f)));
  const double left = PeakOf(mix, 0);
  const double right = PeakOf(mix, 1);
  const double loud = std::max(left, right);
  ASSERT_GT(loud, 0.5);
  EXPECT_NEAR(left / loud, GetParam().leftShare, 1e-3);
  EXPECT_NEAR(right / loud, GetParam().rightShare, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(SongRenderer, Panning,
                         ::testing::Values(PanCase{-1.0f, 1.0, 0.0}, PanCase{1.0f, 0.0, 1.0},
                                         PanCase{0.0f, 1.0, 1.0}),
                         [](const ::testing::TestParamInfo<PanCase>& param) {
                           return param.param.pan < 0.0f ? std::string("Left")
                                  : param.param.pan > 0.0f ? std::string("Right")
                                                           : std::string("Centre");
                         });

TEST(SongRenderer, LoopIsOnePeriodOfTheTempo) {
  const Song song = OneVoiceSong("r:4", 0.0f);
  EXPECT_EQ(SongRenderer(kRate).LoopFrames(song), 16000u);  // 4 beats of 0.5 s
}

struct FoldCase {
  const char* what;
  const char* line;
  float echoSend;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.what; }

class Folding : public ::testing::TestWithParam<FoldCase> {};

// A loop is the one-shot rendering folded at the period: what rings past the last bar
// (a held note's release, the echo) is heard at the start, nothing is cut or doubled.
TEST_P(Folding, LoopEqualsTheOneShotRenderingWrappedAtThePeriod) {
  const SongRenderer renderer(kRate);
  const Song song = OneVoiceSong(GetParam().line, 0.3f, GetParam().echoSend);
  const std::vector<float> loop = renderer.RenderLoop(song);
  const std::vector<float> once = renderer.RenderOnce(song);
  const std::size_t period = loop.size();
  ASSERT_GT(once.size(), period) << "the case must ring past the end";
  std::vector<double> folded(period, 0.0);
  for (std::size_t i = 0; i < once.size(); ++i) folded[i % period] += once[i];
  double worst = 0.0;
  for (std::size_t i = 0; i < period; ++i) worst = std::max(worst, std::abs(folded[i] - loop[i]));
  EXPECT_LT(worst, 2e-3);
  // The wrapped tail really reaches the start.
  EXPECT_GT(std::abs(loop[2]) + std::abs(loop[3]), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(SongRenderer, Folding,
                         ::testing::Values(FoldCase{"release", "r:3 A4:1", 0.0f},
                                         FoldCase{"echo", "r:2 A4:1 r:1", 0.8f}),
                         [](const ::testing::TestParamInfo<FoldCase>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace tandem
