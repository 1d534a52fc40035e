/*
 * Checks the factor CanvasScaler computes from a screen size, its reference resolution and its
 * match setting. The parameterized cases each ask a fresh scaler once, so they test the formula
 * alone. The last test keeps one scaler through several changes, where the order of calls matters
 * because an earlier answer may be remembered.
 */
#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

struct ScaleCase {
  int width;
  int height;
  float match;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase; failures then name the screen instead of dumping bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " match " << c.match; }

class CanvasScalerFactor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerFactor, BlendsWidthAndHeightRatios) {
  Runtime runtime;
  auto& scaler = runtime.CreateGameObject("canvas").AddComponent<CanvasScaler>();
  const ScaleCase c = GetParam();
  scaler.SetMatchWidthOrHeight(c.match);
  EXPECT_NEAR(scaler.ScaleFactor(c.width, c.height), c.expected, 1e-5F) << c.width << "x" << c.height;
}

// At 1024x768 the width ratio is 0.5333 and the height ratio 0.7111; match 0.5 gives the square
// root of their product, 0.6158, not the plain average 0.6222.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerFactor,
    ::testing::Values(ScaleCase{1920, 1080, 0.0F, 1.0F}, ScaleCase{1920, 1080, 1.0F, 1.0F},
                      ScaleCase{3840, 2160, 0.5F, 2.0F}, ScaleCase{1280, 720, 0.0F, 2.0F / 3.0F},
                      // 4:3 differs by side: the width ratio, the height ratio, their geometric mean.
                      ScaleCase{1024, 768, 0.0F, 1024.0F / 1920.0F}, ScaleCase{1024, 768, 1.0F, 768.0F / 1080.0F},
                      ScaleCase{1024, 768, 0.5F, 0.6158403F},
                      // A 2:1 screen matched by height keeps the reference height.
                      ScaleCase{2160, 1080, 1.0F, 1.0F}, ScaleCase{2160, 1080, 0.0F, 1.125F}));

TEST(CanvasScaler, DefaultsToFullHdReferenceMatchedByWidth) {
  Runtime runtime;
  const auto& scaler = runtime.CreateGameObject("canvas").AddComponent<CanvasScaler>();
  EXPECT_EQ(scaler.ReferenceResolution(), (Vector2{1920.0F, 1080.0F}));
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 0.0F);
}

// The factor is remembered per screen size; a stale one would survive a settings change
// or a return to an earlier size.
TEST(CanvasScaler, ARememberedFactorFollowsSettingsAndScreenChanges) {
  Runtime runtime;
  auto& scaler = runtime.CreateGameObject("canvas").AddComponent<CanvasScaler>();
  EXPECT_NEAR(scaler.ScaleFactor(1024, 768), 1024.0F / 1920.0F, 1e-5F);
  scaler.SetMatchWidthOrHeight(1.0F);
  EXPECT_NEAR(scaler.ScaleFactor(1024, 768), 768.0F / 1080.0F, 1e-5F) << "after a new match";
  // With match still 1 only the height counts: 768 / 384 = 2 here, and 1536 / 384 = 4 on the
  // taller screen.
  scaler.SetReferenceResolution({1024.0F, 384.0F});
  EXPECT_NEAR(scaler.ScaleFactor(1024, 768), 2.0F, 1e-5F) << "after a new reference";
  EXPECT_NEAR(scaler.ScaleFactor(1024, 1536), 4.0F, 1e-5F) << "after a new screen";
  EXPECT_NEAR(scaler.ScaleFactor(1024, 768), 2.0F, 1e-5F) << "back on the first screen";
}

}  // namespace
}  // namespace tandem::platform
