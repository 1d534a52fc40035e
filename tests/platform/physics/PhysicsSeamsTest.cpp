#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"

// Blocks laid edge to edge must behave as one floor (or wall): Box2D solves a contact of
// two polygons against a face of either, and a body whose leading corner stood within a
// centimetre of a seam at a step was pushed back by the side face of the next block, which
// the first one covers, and stopped dead. These run a body shaped and driven like a
// character over seams at every offset within one step's travel.
namespace tandem::platform {
namespace {

using namespace platform::testing;

/// A character's body: a 1.1 × 1.5 box with a rounded edge of 0.15, no friction, no
/// turning, eight times gravity.
struct Runner {
  GameObject& object;
  Rigidbody2D& body;

  Runner(Runtime& runtime, Vector2 at)
      : object(ObjectAt(runtime, "runner", at)), body(object.AddComponent<Rigidbody2D>()) {
    body.SetFixedRotation(true);
    body.SetGravityScale(8.0f);
    auto& box = object.AddComponent<BoxCollider2D>(Vector2{1.1f, 1.5f});
    box.SetEdgeRadius(0.15f);
    box.SetFriction(0.0f);
  }
  /// Half its width and height, the rounded edge and Box2D's skin included.
  static constexpr float kHalfWidth = 0.71f;
  static constexpr float kHalfHeight = 0.91f;
};

GameObject& Block(Runtime& runtime, Vector2 from, Vector2 to) {
  GameObject& block = ObjectAt(runtime, "block", (from + to) * 0.5f);
  block.AddComponent<BoxCollider2D>(Vector2{to.x - from.x, to.y - from.y});
  return block;
}

/// Steps with the run speed set before each step, as a character's controller does; the
/// speed across after each step.
std::vector<float> RunAt(Runtime& runtime, Runner& runner, float speed, int steps) {
  std::vector<float> speeds;
  for (int i = 0; i < steps; ++i) {
    runner.body.SetVelocity({speed, runner.body.Velocity().y});
    runtime.Physics().Step();
    speeds.push_back(runner.body.Velocity().x);
  }
  return speeds;
}

struct SeamCase {
  const char* name;
  /// Run speed, m/s; negative runs left.
  float speed;
};

void PrintTo(const SeamCase& c, std::ostream* out) { *out << c.name; }

class FlushFloor : public ::testing::TestWithParam<SeamCase> {};

// Two floors of one height meeting at a seam placed anywhere within one step's travel of
// where the runner's leading edge arrives.
TEST_P(FlushFloor, RunsAcrossASeamAtAnyOffsetWithoutSlowing) {
  const SeamCase c = GetParam();
  const float travel = std::abs(c.speed) * 0.02f;
  const float ahead = c.speed > 0.0f ? 1.0f : -1.0f;
  constexpr int kOffsets = 100;
  int snagged = 0;
  std::string where;
  for (int k = 0; k < kOffsets; ++k) {
    Runtime runtime;
    // The runner starts at 0 with its leading edge two steps or more from the seam.
    const float seam = ahead * (Runner::kHalfWidth + 2.0f * travel + 0.3f + travel * static_cast<float>(k) / kOffsets);
    Block(runtime, {std::min(seam, -20.0f), -2.0f}, {std::max(seam, -20.0f), 0.0f});
    Block(runtime, {std::min(seam, 20.0f), -2.0f}, {std::max(seam, 20.0f), 0.0f});
    Runner runner(runtime, {0.0f, Runner::kHalfHeight});
    StepTimes(runtime, 10);  // settle on the floor
    const std::vector<float> speeds = RunAt(runtime, runner, c.speed, static_cast<int>(4.0f / travel) + 10);
    for (std::size_t i = 0; i < speeds.size(); ++i) {
      if (std::abs(speeds[i] - c.speed) <= 0.01f * std::abs(c.speed)) continue;
      ++snagged;
      where += " offset " + std::to_string(k) + " step " + std::to_string(i) + " speed " +
               std::to_string(speeds[i]) + ";";
      break;
    }
    EXPECT_NEAR(PositionOf(runner.object).y, Runner::kHalfHeight, 0.02f) << "offset " << k << ": rose or sank";
  }
  EXPECT_EQ(snagged, 0) << where;
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlushFloor,
                         ::testing::Values(SeamCase{"Walk", 3.0f}, SeamCase{"Run", 10.0f}, SeamCase{"Dash", 17.0f},
                                           SeamCase{"RunLeft", -10.0f}, SeamCase{"WalkLeft", -3.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A jump landing with the runner's corner on, or just before, a seam: the landing step
// must keep its speed across and not pop it up. Falls from several heights put the landing
// at different points of a step; the seams spread over two steps' travel beyond it.
TEST(FlushFloor, LandingOnASeamKeepsTheRunGoing) {
  int snagged = 0;
  std::string where;
  for (const float height : {0.5f, 2.0f, 3.0f, 4.1f}) {
    for (int k = 0; k < 200; ++k) {
      Runtime runtime;
      // Running at 10 m/s, the runner lands about `height` metres on.
      const float seam = Runner::kHalfWidth + 0.5f + height + 0.002f * static_cast<float>(k);
      Block(runtime, {-20.0f, -2.0f}, {seam, 0.0f});
      Block(runtime, {seam, -2.0f}, {20.0f, 0.0f});
      Runner runner(runtime, {0.0f, Runner::kHalfHeight + height});
      const std::vector<float> speeds = RunAt(runtime, runner, 10.0f, 60);
      for (std::size_t i = 0; i < speeds.size(); ++i) {
        if (std::abs(speeds[i] - 10.0f) <= 0.1f) continue;
        ++snagged;
        where += " height " + std::to_string(height) + " seam " + std::to_string(seam) + " step " +
                 std::to_string(i) + ";";
        break;
      }
      EXPECT_NEAR(PositionOf(runner.object).y, Runner::kHalfHeight, 0.02f) << "seam at " << seam;
    }
  }
  EXPECT_EQ(snagged, 0) << where;
}

// The same seam stood on its side: a wall of two blocks, one on the other. A runner pressed
// against it while falling must slide down past the seam, not stop on the lower block's
// corner.
TEST(FlushFloor, SlidingDownAWallPastASeamIsNotHeldUp) {
  int held = 0;
  std::string where;
  for (const float push : {2.0f, 10.0f}) {
    for (int k = 0; k < 200; ++k) {
      Runtime runtime;
      const float seam = -3.0f - 0.003f * static_cast<float>(k);
      Block(runtime, {1.0f, -10.0f}, {3.0f, seam});
      Block(runtime, {1.0f, seam}, {3.0f, 10.0f});
      Block(runtime, {-20.0f, -12.0f}, {20.0f, -10.0f});
      Runner runner(runtime, {1.0f - Runner::kHalfWidth, 0.0f});
      float fall = 0.0f;
      for (int i = 0; i < 80; ++i) {
        runner.body.SetVelocity({push, runner.body.Velocity().y});
        runtime.Physics().Step();
        const float now = runner.body.Velocity().y;
        const bool aboveFloor = PositionOf(runner.object).y > -10.0f + Runner::kHalfHeight + 0.1f;
        if (aboveFloor && now > fall + 1.0f) {
          ++held;
          where += " seam " + std::to_string(seam) + " step " + std::to_string(i) + ";";
          break;
        }
        fall = now;
      }
    }
  }
  EXPECT_EQ(held, 0) << where;
}

// What the mend must leave alone: a real step up still stops a runner.
TEST(FlushFloor, ARealStepStillStopsTheRun) {
  for (const float rise : {0.1f, 0.3f}) {
    SCOPED_TRACE("step of " + std::to_string(rise));
    Runtime runtime;
    Block(runtime, {-20.0f, -2.0f}, {2.0f, 0.0f});
    Block(runtime, {2.0f, -2.0f}, {20.0f, rise});
    Runner runner(runtime, {0.0f, Runner::kHalfHeight});
    StepTimes(runtime, 10);
    RunAt(runtime, runner, 10.0f, 40);
    EXPECT_LT(PositionOf(runner.object).x, 2.0f - Runner::kHalfWidth + 0.02f);
  }
}

}  // namespace
}  // namespace tandem::platform
