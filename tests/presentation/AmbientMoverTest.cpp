#include "presentation/AmbientMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tandem {
namespace {

constexpr platform::Seconds kFrame{1.0 / 60.0};

// Members are built in this order: the runtime makes the object, and the object gets the mover.
// The picture rests at (2, 3), and no frame has run when the constructor ends, so a test can still
// change the pose.
struct Scene {
  platform::Runtime runtime;
  platform::GameObject& art = runtime.CreateGameObject("art");
  AmbientMover& mover = art.AddComponent<AmbientMover>();

  Scene(AmbientMotion motion, float halfHeight) {
    art.transform().SetLocalPosition({2.0f, 3.0f, 0.0f});
    mover.motion = motion;
    mover.halfHeight = halfHeight;
  }
  void Run(double seconds) {
    // Rounded, since a product a hair below a whole number would otherwise lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) runtime.Frame(kFrame);
  }
};

TEST(AmbientMover, ASwayTurnsAboutTheMiddleOfTheBottomEdge) {
  Scene scene(AmbientMotion::Sway, 1.0f);
  // A quarter of the sway period: the greatest lean.
  scene.Run(AmbientMover::kSwayPeriod / 4.0);
  const auto& t = scene.art.transform();
  const float degrees = t.LocalEulerAngles().z;
  // A quarter period need not end exactly on a frame, so nine tenths of the full lean is enough.
  EXPECT_GT(std::abs(degrees), AmbientMover::kSwayDegrees * 0.9f);
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  // The bottom centre, (0, -halfHeight) turned with the picture, stays at (2, 2).
  const auto p = t.LocalPosition();
  // Turning (0, -1) by the lean gives (sin, -cos), which is added to the picture's centre. With no
  // lean the centre is at (2, 3) and the bottom at (2, 2).
  EXPECT_NEAR(p.x + std::sin(radians) * 1.0f, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y - std::cos(radians) * 1.0f, 2.0f, 1e-4f);
}

TEST(AmbientMover, EveryMotionStaysNearItsRestingPoseAndComesBack) {
  for (const AmbientMotion motion : {AmbientMotion::Bob, AmbientMotion::Drift, AmbientMotion::Pulse}) {
    Scene scene(motion, 0.5f);
    float furthest = 0.0f;
    // Steps 840 frames one at a time, 14 seconds in all, so the extreme along the way is caught
    // and not just the last pose.
    for (int i = 0; i < 60 * 14; ++i) {
      scene.Run(1.0 / 60.0);
      const auto p = scene.art.transform().LocalPosition();
      const auto s = scene.art.transform().LocalScale();
      // Takes the larger of the distance moved and the change in scale, so one bound serves
      // motions that shift and the one that grows.
      furthest = std::max({furthest, std::hypot(p.x - 2.0f, p.y - 3.0f), std::abs(s.x - 1.0f)});
    }
    EXPECT_GT(furthest, 0.01f) << "it moves";
    EXPECT_LE(furthest, AmbientMover::kDriftWidth + 1e-4f) << "but not far";
  }
}

// Each frame writes only the part of the pose its motion moves; the other parts must stay
// exactly at their first-frame values (a tilted, scaled picture keeps its tilt and scale).
TEST(AmbientMover, EachMotionMovesOnlyItsPartOfThePose) {
  struct Case {
    AmbientMotion motion;
    bool moves, turns, grows;
  };
  const platform::Vector3 angles{0.0f, 0.0f, 12.0f}, scale{1.5f, 0.75f, 1.0f};
  // Sway counts as moving too: the position is the picture's centre, which shifts when the turn is
  // about the bottom edge.
  for (const Case c : {Case{AmbientMotion::Sway, true, true, false}, Case{AmbientMotion::Bob, true, false, false},
                       Case{AmbientMotion::Drift, true, false, false}, Case{AmbientMotion::Pulse, false, false, true}}) {
    Scene scene(c.motion, 0.5f);
    scene.art.transform().SetLocalEulerAngles(angles);
    scene.art.transform().SetLocalScale(scale);
    scene.Run(0.4);
    const auto& t = scene.art.transform();
    // Compared exactly and in both directions, so a part that should stay still fails even on a
    // tiny rounding change.
    EXPECT_EQ(t.LocalPosition() != platform::Vector3(2.0f, 3.0f, 0.0f), c.moves) << static_cast<int>(c.motion);
    EXPECT_EQ(t.LocalEulerAngles() != angles, c.turns) << static_cast<int>(c.motion);
    EXPECT_EQ(t.LocalScale() != scale, c.grows) << static_cast<int>(c.motion);
    if (c.turns) {
      // The sway is added to the picture's own tilt of 12 degrees and does not replace it.
      EXPECT_NEAR(t.LocalEulerAngles().z, 12.0f, AmbientMover::kSwayDegrees + 1e-4f);
    }
    if (c.grows) {
      // The scale starts at 1.5 by 0.75, a ratio of 2 that even growth keeps.
      EXPECT_NEAR(t.LocalScale().x / t.LocalScale().y, 2.0f, 1e-5f) << "grows evenly";
    }
  }
}

TEST(AmbientMover, NoneLeavesThePoseAlone) {
  Scene scene(AmbientMotion::None, 1.0f);
  scene.Run(1.0);
  const auto p = scene.art.transform().LocalPosition();
  EXPECT_FLOAT_EQ(p.x, 2.0f);
  EXPECT_FLOAT_EQ(p.y, 3.0f);
}

// Frames nobody draws leave the pose alone; the first drawn frame after them must show
// the very pose of a mover that was drawn all along. The two movers run one after the
// other: only one runtime may be alive at a time.
TEST(AmbientMover, UndrawnFramesSkipTheMotionAndTheNextDrawnOneCatchesUp) {
  struct Pose {
    platform::Vector3 position, angles, scale;
    explicit Pose(const platform::Transform& t)
        : position(t.LocalPosition()), angles(t.LocalEulerAngles()), scale(t.LocalScale()) {}
    bool operator==(const Pose&) const = default;
  };
  for (const AmbientMotion motion : {AmbientMotion::Sway, AmbientMotion::Bob, AmbientMotion::Drift, AmbientMotion::Pulse}) {
    const Pose drawnAllAlong = [motion] {
      Scene drawn(motion, 0.5f);
      drawn.Run(0.1);
      drawn.Run(1.3);
      drawn.Run(1.0 / 60.0);
      return Pose(drawn.art.transform());
    }();
    Scene undrawn(motion, 0.5f);
    undrawn.Run(0.1);
    const auto& t = undrawn.art.transform();
    const Pose before(t);
    undrawn.runtime.DrawFrames(false);
    undrawn.Run(1.3);
    EXPECT_EQ(t.LocalPosition(), before.position);
    EXPECT_EQ(t.LocalEulerAngles(), before.angles);
    EXPECT_EQ(t.LocalScale(), before.scale);
    undrawn.runtime.DrawFrames(true);
    undrawn.Run(1.0 / 60.0);
    EXPECT_EQ(t.LocalPosition(), drawnAllAlong.position);
    EXPECT_EQ(t.LocalEulerAngles(), drawnAllAlong.angles);
    EXPECT_EQ(t.LocalScale(), drawnAllAlong.scale);
    EXPECT_FALSE(Pose(t) == before) << "it moved on";
  }
}

}  // namespace
}  // namespace tandem
