/*
 * Checks the oscillator sample by sample over one second of output: each waveform must cycle at
 * the frequency set, fill the range without passing it and average to zero, and a square must keep
 * its pulse width.
 */
#include "audio/Oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tandem {
namespace {

constexpr double kRate = 44100.0;

std::string NameOf(const ::testing::TestParamInfo<Waveform>& param) {
  static constexpr const char* kNames[] = {"Sine", "Square", "Triangle", "Saw"};
  // The enumerator's value is the index, so the names must stand in the order of the Waveform
  // values.
  return kNames[static_cast<int>(param.param)];
}

class EveryWaveform : public ::testing::TestWithParam<Waveform> {};

TEST_P(EveryWaveform, CyclesAtItsFrequencyWithinFullScale) {
  Oscillator oscillator(GetParam(), kRate);
  oscillator.SetFrequency(441.0);
  oscillator.SetPhase(0.1);  // away from an edge, so the count below is not off by one
  int risingCrossings = 0;
  float previous = oscillator.Next();
  float low = previous;
  float high = previous;
  double sum = previous;
  for (int i = 1; i < 44100; ++i) {
    const float sample = oscillator.Next();
    if (previous < 0.0f && sample >= 0.0f) ++risingCrossings;
    low = std::min(low, sample);
    high = std::max(high, sample);
    sum += sample;
    previous = sample;
  }
  EXPECT_NEAR(risingCrossings, 441, 1);
  EXPECT_GE(low, -1.05f);
  EXPECT_LE(high, 1.05f);
  EXPECT_LT(low, -0.9f);
  EXPECT_GT(high, 0.9f);
  // At 441 Hz a cycle is 100 samples, so the second holds 441 whole cycles and no part cycle tilts
  // the average.
  EXPECT_NEAR(sum / 44100.0, 0.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Oscillator, EveryWaveform,
                         ::testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw),
                         NameOf);

TEST(Oscillator, SquareStaysHighForItsPulseWidth) {
  Oscillator oscillator(Waveform::Square, kRate);
  oscillator.SetFrequency(100.0);
  oscillator.SetPulseWidth(0.25);
  int high = 0;
  // A cycle is 441 samples here, of which a quarter is 110.25, hence a tolerance rather than an
  // exact count.
  for (int i = 0; i < 44100; ++i) high += oscillator.Next() > 0.0f ? 1 : 0;
  EXPECT_NEAR(high / 44100.0, 0.25, 0.005);
}

}  // namespace
}  // namespace tandem
