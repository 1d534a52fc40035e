/*
 * Checks how local and world poses are derived from each other through a chain of parents. A point
 * is scaled, then turned, then moved by each parent in turn, and the inverse undoes this in
 * reverse order. The tests change a pose, read it back through a relative, and repeat. Those reads
 * matter as much as the changes, because a read fills the caches that the next change has to
 * invalidate. Most turns are by 90 degrees about z, which makes the expected points easy to work
 * out by hand.
 */
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

// Compares axis by axis with EXPECT, so one failing call reports every axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The child's local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
// 5) to (10, 7). Both turns are about z, so the angles simply add: 90 + 30 = 120.
TEST(Transform, ChildWorldPoseFollowsTranslatedRotatedScaledParent) {
  Runtime runtime;
  auto& parent = runtime.CreateGameObject("parent");
  auto& child = runtime.CreateGameObject("child", &parent);
  parent.transform().SetPosition({10, 5, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  child.transform().SetLocalPosition({1, 0, 0});
  child.transform().SetLocalEulerAngles({0, 0, 30});
  ExpectNear(child.transform().Position(), {10, 7, 0});
  ExpectNear(child.transform().EulerAngles(), {0, 0, 120});
  ExpectNear(child.transform().LossyScale(), {2, 2, 1});

  // The way back: (8, 5) less the parent's (10, 5) is (-2, 0), turned back by 90 degrees it is (0,
  // 2), and divided by the scale of 2 it is (0, 1).
  child.transform().SetPosition({8, 5, 0});
  ExpectNear(child.transform().LocalPosition(), {0, 1, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseByDefault) {
  Runtime runtime;
  auto& carrier = runtime.CreateGameObject("carrier");
  auto& key = runtime.CreateGameObject("key");
  carrier.transform().SetPosition({3, 1, 0});
  key.transform().SetPosition({4, 2, 0});
  key.transform().SetLocalEulerAngles({0, 0, 45});
  // With no second argument the world pose is kept, so the local position is recomputed: (4, 2) -
  // (3, 1) = (1, 1).
  key.SetParent(&carrier);
  ExpectNear(key.transform().Position(), {4, 2, 0});
  ExpectNear(key.transform().LocalPosition(), {1, 1, 0});
  ExpectNear(key.transform().EulerAngles(), {0, 0, 45});
  ASSERT_EQ(carrier.ChildCount(), 1u);
  EXPECT_EQ(&carrier.Child(0), &key);

  // Moving the carrier shows that the key is really attached: its local (1, 1) now gives the world
  // position.
  carrier.transform().SetPosition({0, 0, 0});
  ExpectNear(key.transform().Position(), {1, 1, 0});
  // Detaching keeps the world pose as well, so the key stays at (1, 1).
  key.SetParent(nullptr);
  EXPECT_EQ(carrier.ChildCount(), 0u);
  ExpectNear(key.transform().Position(), {1, 1, 0});
}

// A transform's own scale acts on what lies inside it, not on its own position. The mirrored key
// therefore stays at 2 + 1.27 = 3.27 and does not flip to 0.73.
TEST(Transform, MirroredChildKeepsItsPositionInTheParentFrame) {
  Runtime runtime;
  auto& carrier = runtime.CreateGameObject("carrier");
  auto& key = runtime.CreateGameObject("key", &carrier);
  carrier.transform().SetPosition({2, 0, 0});
  key.transform().SetLocalPosition({1.27f, 0, 0});
  key.transform().SetLocalScale({-1, 1, 1});
  ExpectNear(key.transform().Position(), {3.27f, 0, 0});
  ExpectNear(key.transform().LossyScale(), {-1, 1, 1});
}

// Turns about different axes do not in general add angle by angle, so the world angles must pass
// through the parent's turn into local ones and back. The looser tolerance leaves room for
// rounding on that way.
TEST(Transform, WorldEulerAnglesRoundTripOffTheZAxis) {
  Runtime runtime;
  auto& parent = runtime.CreateGameObject("parent");
  auto& child = runtime.CreateGameObject("child", &parent);
  parent.transform().SetLocalEulerAngles({0, 30, 0});
  child.transform().SetEulerAngles({90, 0, 0});
  ExpectNear(child.transform().EulerAngles(), {90, 0, 0}, 1e-3f);
  // Without a parent the angles are kept exactly as set, beyond 360 too.
  auto& spinner = runtime.CreateGameObject("spinner");
  spinner.transform().SetEulerAngles({0, 0, -720});
  // Compared exactly: an angle rebuilt from a rotation would lose the two full turns and read as
  // 0.
  EXPECT_EQ(spinner.transform().EulerAngles().z, -720.0f);
}

// World poses are cached per transform; a change at any level above, or a new parent,
// must drop the cached pose of every descendant already read.
TEST(Transform, CachedWorldPoseFollowsEveryChangeAbove) {
  Runtime runtime;
  auto& root = runtime.CreateGameObject("root");
  auto& middle = runtime.CreateGameObject("middle", &root);
  auto& leaf = runtime.CreateGameObject("leaf", &middle);
  auto& other = runtime.CreateGameObject("other");
  leaf.transform().SetLocalPosition({1, 0, 0});
  // This read caches the leaf's pose; without it the next change would have no stale value to
  // expose. Each later check does the same for the change after it.
  ExpectNear(leaf.transform().Position(), {1, 0, 0});

  root.transform().SetPosition({5, 0, 0});
  ExpectNear(leaf.transform().Position(), {6, 0, 0});
  // Turns the leaf's offset (1, 0) into (0, 1), giving (5, 1). The root's scale of 2 then
  // stretches it to (0, 2), giving (5, 2).
  middle.transform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(leaf.transform().Position(), {5, 1, 0});
  root.transform().SetLocalScale({2, 2, 1});
  ExpectNear(leaf.transform().Position(), {5, 2, 0});

  other.transform().SetPosition({0, -10, 0});
  // Passing false keeps the local pose instead of the world pose, so the leaf jumps to (0, -10) +
  // (1, 0).
  leaf.transform().SetParent(&other.transform(), false);
  ExpectNear(leaf.transform().Position(), {1, -10, 0});
  other.transform().SetPosition({0, 10, 0});
  ExpectNear(leaf.transform().Position(), {1, 10, 0});
  ExpectNear(leaf.transform().InverseTransformPoint({1, 10, 0}), {0, 0, 0});
}

// The local turn-and-scale and the inverse of the world pose are cached as well: a turn
// or a scale after a move, and a change above after an inverse was used, must show.
TEST(Transform, CachedTurnScaleAndInverseFollowTheirChanges) {
  Runtime runtime;
  auto& parent = runtime.CreateGameObject("parent");
  auto& child = runtime.CreateGameObject("child", &parent);
  child.transform().SetLocalPosition({1, 0, 0});
  ExpectNear(child.transform().Position(), {1, 0, 0});
  parent.transform().SetLocalPosition({0, 2, 0});
  ExpectNear(child.transform().Position(), {1, 2, 0});
  // The child's offset goes from (1, 0) to (0, 1) with the turn and to (0, 3) with the scale.
  // Added to the parent's (0, 2) this gives (0, 3) and then (0, 5).
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(child.transform().Position(), {0, 3, 0});
  parent.transform().SetLocalScale({3, 3, 1});
  ExpectNear(child.transform().Position(), {0, 5, 0});
  // Fills the inverse cache: (0, 5) - (0, 2) = (0, 3), turned back to (3, 0), divided by 3 to (1,
  // 0).
  ExpectNear(parent.transform().InverseTransformPoint({0, 5, 0}), {1, 0, 0});

  // Changes only the turn, then only the scale, so each must drop the cached inverse by itself.
  // The same point (3, 2) gives (1, 0) at scale 3 and (3, 0) at scale 1.
  parent.transform().SetLocalEulerAngles({0, 0, 0});
  ExpectNear(parent.transform().InverseTransformPoint({3, 2, 0}), {1, 0, 0});
  parent.transform().SetLocalScale({1, 1, 1});
  ExpectNear(parent.transform().InverseTransformPoint({3, 2, 0}), {3, 0, 0});
  child.transform().SetPosition({4, 2, 0});
  ExpectNear(child.transform().LocalPosition(), {4, 0, 0});
}

}  // namespace
}  // namespace tandem::platform
