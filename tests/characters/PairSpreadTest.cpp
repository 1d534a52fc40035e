/*
 * Checks how the pictures of two characters standing in one place are drawn apart while their
 * bodies stay put. Target gives the sideways offset of each picture, and FirstLeft remembers which
 * one belongs on the left; both are tested as plain functions with numbers. The level test then
 * runs the pair into a wall, and compares sprite positions with body positions while they are
 * gathered, while they run off and after one is out of play.
 */
#include "characters/PairSpread.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/PlayerController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using Button = InputScript::Button;

TEST(PairSpread, SpreadsOnlyPicturesThatOverlapAndFadesAsTheyPart) {
  constexpr float kApart = PairSpread::kApart;
  struct Case {
    const char* what;
    platform::Vector2 second;  // the first stands at (0, 0)
    bool firstLeft;
    // The sign of the last run: -1 for left, 1 for right, 0 before any run.
    int heading;
    PairSpread::Offsets offsets;
  };
  // The picture in front, on the side run towards, keeps its place and the other makes up the
  // missing distance. With the second 0.2 to the right, kApart - 0.2 is missing; at half of kTall
  // in height the shift is halved, and at the full kTall it is gone.
  for (const Case& c : {
           Case{"at one point, not run yet: each takes half", {0.0f, 0.0f}, true, 0, {-kApart / 2, kApart / 2}},
           Case{"ran left into a wall: the one behind is drawn back right", {0.0f, 0.0f}, true, -1, {0.0f, kApart}},
           Case{"ran right into a wall: the one behind is drawn back left", {0.0f, 0.0f}, true, 1, {-kApart, 0.0f}},
           Case{"the other way round, ran left", {0.0f, 0.0f}, false, -1, {kApart, 0.0f}},
           Case{"a little apart, only the rest is made up", {0.2f, 0.0f}, true, -1, {0.0f, kApart - 0.2f}},
           Case{"a hair the wrong way, the side is kept", {-0.04f, 0.0f}, true, -1, {0.0f, kApart + 0.04f}},
           Case{"as far apart as the least distance", {kApart, 0.0f}, true, -1, {0.0f, 0.0f}},
           Case{"far apart", {5.0f, 0.0f}, true, 0, {0.0f, 0.0f}},
           Case{"halfway up the fade in height", {0.0f, PairSpread::kTall / 2}, true, -1, {0.0f, kApart / 2}},
           Case{"one a body's height over the other", {0.0f, -PairSpread::kTall}, true, -1, {0.0f, 0.0f}},
       }) {
    const PairSpread::Offsets o = PairSpread::Target({0.0f, 0.0f}, c.second, c.firstLeft, c.heading);
    EXPECT_NEAR(o.first, c.offsets.first, 1e-5f) << c.what;
    EXPECT_NEAR(o.second, c.offsets.second, 1e-5f) << c.what;
    // Bounds the two shifts together, so neither picture can stray further than kMostStray from
    // its body.
    EXPECT_LE(std::abs(o.first) + std::abs(o.second), PairSpread::kMostStray + 1e-5f) << c.what;
  }
  // No jump where the spread starts: just inside the least distance it is next to nothing.
  EXPECT_NEAR(PairSpread::Target({0.0f, 0.0f}, {kApart - 1e-4f, 0.0f}, true, 0).second, 0.0f, 1e-4f);
}

TEST(PairSpread, SidesChangeOnlyOnceThePairHasReallyPassed) {
  struct Step {
    float across;
    bool firstLeft;
  };
  // The answer of each step is fed into the next, since between -kSwap and kSwap, limits included,
  // the earlier side is kept. That is why 0 gives true at the start but false after -0.06.
  bool firstLeft = true;
  for (const Step step : {Step{0.0f, true}, Step{-PairSpread::kSwap, true}, Step{-0.06f, false}, Step{0.0f, false},
                          Step{PairSpread::kSwap, false}, Step{0.06f, true}}) {
    firstLeft = PairSpread::FirstLeft(step.across, firstLeft);
    EXPECT_EQ(firstLeft, step.firstLeft) << "across " << step.across;
  }
}

class PairSpreadInLevel : public test::GameFixture {
 protected:
  static float PictureX(PlayerController& p) { return p.CurrentSprite()->transform().Position().x; }
  static float BodyX(PlayerController& p) { return p.transform().Position().x; }
};

TEST_F(PairSpreadInLevel, AWallThatGathersThemShowsBothAndTheBodiesStayWhereTheyAre) {
  // A wall at the left; the characters start 4 apart and run into it.
  constexpr float kWallFace = -11.0f;
  // Ground takes a centre and a size: centred at -12 and 2 wide, the wall has its right face at
  // -11.
  Start({test::LevelSketch().Floor().Ground({kWallFace - 1.0f, -5.0f}, {2.0f, 10.0f}).Build()});
  Build();
  Frames(5);
  EXPECT_FLOAT_EQ(PictureX(P1()), BodyX(P1())) << "apart, each is drawn where it is";
  EXPECT_FLOAT_EQ(PictureX(P2()), BodyX(P2()));

  Press(Button::Left);
  RunFor(2.0);
  // An assertion that ends the test, because the picture checks below mean nothing unless the
  // bodies share one place.
  ASSERT_LT(std::abs(BodyX(P1()) - BodyX(P2())), 0.1f) << "the wall did not gather them";
  EXPECT_GE(PictureX(P2()) - PictureX(P1()), PairSpread::kApart - 1e-4f);
  EXPECT_FLOAT_EQ(PictureX(P1()), BodyX(P1())) << "the one at the wall stays: nothing is drawn into the wall";
  // Only the pictures moved: each body is still against the wall.
  EXPECT_LT(BodyX(P1()), kWallFace + 0.8f);
  EXPECT_LT(BodyX(P2()), kWallFace + 0.8f);

  // Running off together keeps them gathered; once one is held back they part again and
  // the pictures glide home to the bodies.
  Release(Button::Left);
  Press(Button::Right);
  RunFor(0.3);
  // Only the gap is checked, so it holds whichever picture is shifted now that the pair runs
  // right.
  EXPECT_GE(PictureX(P2()) - PictureX(P1()), PairSpread::kApart - 1e-4f) << "still in one place, still both seen";
  P2().Die();  // out of play: nothing to keep apart from
  RunFor(0.5);
  // Exact equality: the offset has to reach zero within the half second, not just come near it.
  EXPECT_FLOAT_EQ(PictureX(P1()), BodyX(P1()));
}

}  // namespace
}  // namespace tandem
