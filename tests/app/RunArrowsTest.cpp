#include "app/RunArrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "screens/IngameUI.h"
#include "screens/ScreenFixture.h"

namespace tandem {
namespace {

/// One step a player's hands take on the arrows: a finger (or key) down or up on an
/// on-screen arrow, or the stick moved.
struct Step {
  enum Kind { LeftDown, LeftUp, RightDown, RightUp, StickLeft, StickRight, StickCentre } kind;
};

struct HoldCase {
  const char* name;
  std::vector<Step::Kind> steps;
  int direction;  // where both characters run afterwards: -1, 0 or 1
};

class ArrowsHeld : public test::ScreenFixture, public ::testing::WithParamInterface<HoldCase> {
 protected:
  platform::Button& Arrow(const char* name) { return ButtonAt(std::string("IngamePanel/") + name); }
  RunArrows& Arrows() { return *IngameUI::Instance()->gameObject().GetComponent<RunArrows>(); }
  void Take(Step::Kind step) {
    switch (step) {
      case Step::LeftDown: Arrow("LeftButton").PointerDown(); break;
      case Step::LeftUp: Arrow("LeftButton").PointerUp(true); break;
      case Step::RightDown: Arrow("RightButton").PointerDown(); break;
      case Step::RightUp: Arrow("RightButton").PointerUp(true); break;
      case Step::StickLeft: Arrows().SetAxis(-1); break;
      case Step::StickRight: Arrows().SetAxis(1); break;
      case Step::StickCentre: Arrows().SetAxis(0); break;
    }
    Frames(3);
  }
};

// Fault pinned: rolling from → to ←, lifting → stopped both characters although ← was
// still held: every release stopped the run.
TEST_P(ArrowsHeld, TheArrowHeldLastRunsAndOnlyLettingGoOfAllStops) {
  StartGame();
  Build(1);
  for (Step::Kind step : GetParam().steps) Take(step);
  RunFor(0.4);
  EXPECT_EQ(Arrows().Direction(), GetParam().direction);
  for (const PlayerController* player : {&P1(), &P2()}) {
    const float vx = player->Velocity().x;
    const int running = vx > 1.0f ? 1 : vx < -1.0f ? -1 : 0;
    EXPECT_EQ(running, GetParam().direction) << "speed " << vx;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, ArrowsHeld,
    ::testing::Values(
        HoldCase{"RightThenLeftLiftLeft", {Step::RightDown, Step::LeftDown, Step::LeftUp}, 1},
        HoldCase{"RightThenLeftLiftRight", {Step::RightDown, Step::LeftDown, Step::RightUp}, -1},
        HoldCase{"BothLifted", {Step::RightDown, Step::LeftDown, Step::RightUp, Step::LeftUp}, 0},
        HoldCase{"TwoFingersOnLeftOneLifted", {Step::LeftDown, Step::LeftDown, Step::LeftUp}, -1},
        HoldCase{"ALiftWithNothingHeldIsNothing", {Step::RightDown, Step::LeftUp}, 1},
        HoldCase{"StickUnderAButton", {Step::StickLeft, Step::RightDown, Step::RightUp}, -1},
        HoldCase{"ButtonUnderTheStick", {Step::RightDown, Step::StickLeft, Step::StickCentre}, 1},
        // A key on ← is both its button and the axis: both end together.
        HoldCase{"KeyOnBothWays", {Step::LeftDown, Step::StickLeft, Step::LeftUp, Step::StickCentre}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ArrowsHeld, AnArrowLiftedWhileHiddenHoldsNothingAfterwards) {
  StartGame();
  Build(1);
  Take(Step::RightDown);
  At("IngamePanel").SetActive(false);
  Take(Step::RightUp);  // swallowed by the hidden button
  At("IngamePanel").SetActive(true);
  Take(Step::LeftDown);
  Take(Step::LeftUp);
  EXPECT_EQ(Arrows().Direction(), 0);
}

}  // namespace
}  // namespace tandem
