/*
 * Checks ApplyEase in two ways. A parameterized test compares single points of four curves with
 * precomputed values, and a separate scan finds how far the two back curves swing outside 0 to 1.
 * The point table pins the formula, while the scan pins the size of the swing.
 */
#include "platform/tweens/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace tandem::platform {
namespace {

struct EaseCase {
  Ease ease;
  double t;
  double expected;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case instead of
// the raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.ease) << " at " << c.t; }

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, MatchesPennersCurve) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-9) << "t = " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurve,
    ::testing::Values(
        // Every curve starts at 0 and ends at 1.
        EaseCase{Ease::Linear, 0.0, 0.0}, EaseCase{Ease::InBack, 0.0, 0.0}, EaseCase{Ease::OutBack, 0.0, 0.0},
        EaseCase{Ease::OutQuad, 0.0, 0.0}, EaseCase{Ease::Linear, 1.0, 1.0}, EaseCase{Ease::InBack, 1.0, 1.0},
        EaseCase{Ease::OutBack, 1.0, 1.0}, EaseCase{Ease::OutQuad, 1.0, 1.0},
        EaseCase{Ease::Linear, 0.3, 0.3},
        EaseCase{Ease::OutQuad, 0.25, 0.4375}, EaseCase{Ease::OutQuad, 0.5, 0.75},
        // Back-in pulls below the start before it leaves.
        EaseCase{Ease::InBack, 0.2, -0.04645056}, EaseCase{Ease::InBack, 0.5, -0.0876975},
        EaseCase{Ease::InBack, 0.9, 0.59117202},
        // Back-out overshoots the end and settles back.
        EaseCase{Ease::OutBack, 0.5, 1.0876975}, EaseCase{Ease::OutBack, 0.7, 1.08019954},
        EaseCase{Ease::OutBack, 0.1, 0.40882798}));

TEST(EaseCurve, BackOutPeaksAboveOneAndBackInDipsBelowZero) {
  double highest = 0.0;
  double lowest = 1.0;
  // Steps of 0.01 are fine enough because the curves are flat at their extremes: InBack bottoms
  // out near t = 0.42, and OutBack, its mirror image, peaks near 0.58.
  for (int i = 0; i <= 100; ++i) {
    const double t = i / 100.0;
    highest = std::max(highest, ApplyEase(Ease::OutBack, t));
    lowest = std::min(lowest, ApplyEase(Ease::InBack, t));
  }
  // Penner's overshoot of 1.70158 makes the swing about 10 %.
  EXPECT_NEAR(highest, 1.1, 0.002);
  EXPECT_NEAR(lowest, -0.1, 0.002);
}

}  // namespace
}  // namespace tandem::platform
