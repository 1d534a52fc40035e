#include "app/DrawnBox.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

class DrawnBoxTest : public test::GameFixture {};

// The clear-of-buttons check reads this from the trace: what a character rides is an
// obstacle piece under its feet, and neither plain ground nor the air is one.
TEST_F(DrawnBoxTest, WhatACharacterRidesIsTheObstaclePieceUnderItsFeetOnly) {
  test::LevelSketch sketch;
  sketch.Ground({-15.0f, -11.0f}, {30.0f, 2.0f}).Spawns({2.0f, -8.5f}, {-10.0f, -9.1f}, {-20.0f, -8.0f});
  sketch.Add(LevelObjectKind::Ice, {2.0f, -10.0f}, {3.0f, 1.0f});
  Start({sketch.Build()});
  Build();
  RunFor(0.1);
  const auto onIce = DrawnBox::RiddenBy(P1());
  ASSERT_TRUE(onIce.has_value()) << "standing on ice";
  EXPECT_NEAR(onIce->left, 0.5f, 1e-3f);
  EXPECT_NEAR(onIce->right, 3.5f, 1e-3f);
  EXPECT_NEAR(onIce->bottom, -10.5f, 1e-3f);
  EXPECT_NEAR(onIce->top, -9.5f, 1e-3f);
  EXPECT_FALSE(DrawnBox::RiddenBy(P2()).has_value()) << "plain ground is not ridden";
  RunFor(0.5);  // the ice gives way and the character falls with it
  EXPECT_FALSE(DrawnBox::RiddenBy(P1()).has_value()) << "in the air";
}

}  // namespace
}  // namespace tandem
