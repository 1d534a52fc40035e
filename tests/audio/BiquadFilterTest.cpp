/*
 * Measures how strongly each filter shape passes a pure tone and compares the gain with a
 * permitted range. Every filter has its corner or centre at 1000 Hz, so the cases place tones on
 * it and a decade to either side. GainAt does the measuring, and PrintTo and NameOf turn each case
 * into a readable test name.
 */
#include "audio/BiquadFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace tandem {
namespace {

constexpr double kRate = 44100.0;

enum class Shape { LowPass, HighPass, BandPass };

// The bounds are linear gains, not decibels, and both are inclusive.
struct GainCase {
  Shape shape;
  double toneHz;
  double minGain;
  double maxGain;
};

/// Steady-state amplitude of a unit sine after the filter (the first 0.1 s is skipped).
double GainAt(Shape shape, double toneHz) {
  constexpr double kCornerHz = 1000.0;
  // With a Q of 0.7071 the low-pass gain at the corner is also about 0.7071, hence the range 0.69
  // to 0.72 below.
  BiquadFilter filter = shape == Shape::LowPass    ? BiquadFilter::LowPass(kCornerHz, 0.7071, kRate)
                        : shape == Shape::HighPass ? BiquadFilter::HighPass(kCornerHz, 0.7071, kRate)
                                                   : BiquadFilter::BandPass(kCornerHz, 1.0, kRate);
  double peak = 0.0;
  // Half a second in all, which leaves 0.4 s to measure: 40 full cycles even at 100 Hz.
  for (int i = 0; i < 22050; ++i) {
    const auto in = static_cast<float>(std::sin(2.0 * std::numbers::pi * toneHz * i / kRate));
    const float out = filter.Process(in);
    if (i > 4410) peak = std::max(peak, std::abs(double{out}));
  }
  return peak;
}

void PrintTo(const GainCase& c, std::ostream* os) {
  // Indexed by the enum's value, so the order must follow Shape.
  static constexpr const char* kNames[] = {"LowPass", "HighPass", "BandPass"};
  *os << kNames[static_cast<int>(c.shape)] << "At" << c.toneHz << "Hz";
}

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique.
// "LowPassAt100Hz" is fine, but a tone of 0.5 Hz would put a dot in the name.
std::string NameOf(const ::testing::TestParamInfo<GainCase>& param) {
  std::ostringstream name;
  PrintTo(param.param, &name);
  return name.str();
}

class FilterGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(FilterGain, PassesAndStopsTheRightTones) {
  const double gain = GainAt(GetParam().shape, GetParam().toneHz);
  EXPECT_GE(gain, GetParam().minGain);
  EXPECT_LE(gain, GetParam().maxGain);
}

INSTANTIATE_TEST_SUITE_P(
    BiquadFilter, FilterGain,
    ::testing::Values(GainCase{Shape::LowPass, 100.0, 0.98, 1.01}, GainCase{Shape::LowPass, 1000.0, 0.69, 0.72},
                    GainCase{Shape::LowPass, 10000.0, 0.0, 0.02}, GainCase{Shape::HighPass, 100.0, 0.0, 0.02},
                    GainCase{Shape::HighPass, 10000.0, 0.98, 1.01}, GainCase{Shape::BandPass, 1000.0, 0.98, 1.01},
                    GainCase{Shape::BandPass, 100.0, 0.0, 0.15}, GainCase{Shape::BandPass, 10000.0, 0.0, 0.15}),
    NameOf);

}  // namespace
}  // namespace tandem
