#include <gtest/gtest.h>

#include <string>

#include "obstacles/Cage.h"
#include "obstacles/Key.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

// A key opens a cage wherever it meets it: carried in by a character, falling into it, or
// lying in it. A key and a cage are both triggers without bodies of their own, and two
// such never meet: a key falling into a cage passed through it and the caged character
// stayed caged.
namespace tandem {
namespace {

using test::LevelSketch;

struct KeyCageCase {
  const char* name;
  /// Where the key is drawn, and where (if it falls) it falls to.
  platform::Vector2 keyAt;
  bool falls;
  platform::Vector2 fallsTo;
  /// Whether the pink one, caged at (12, -9.1), is free 3 s after the build.
  bool freed;
};
void PrintTo(const KeyCageCase& c, std::ostream* out) { *out << c.name; }

class KeyAndCage : public test::GameFixture, public ::testing::WithParamInterface<KeyCageCase> {};

TEST_P(KeyAndCage, AKeyOpensTheCageItMeets) {
  const KeyCageCase c = GetParam();
  LevelSketch sketch;
  sketch.Floor().Spawns({-12.0f, -9.1f}, {12.0f, -9.1f}, {0.0f, -8.0f});
  sketch.Add(LevelObjectKind::Cage, {12.0f, -8.8f}, {2.4f, 2.4f}, CageSettings{false});
  sketch.Add(LevelObjectKind::Key, c.keyAt, {1.0f, 1.0f}, KeySettings{c.falls, c.fallsTo, c.keyAt, 0.2f});
  Start({sketch.Build()});
  Build();
  ASSERT_FALSE(P2().HasControl());
  RunFor(3.0);
  EXPECT_EQ(P2().HasControl(), c.freed);
  const Key* key = runtime_.FindComponent<Key>();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->gameObject().ActiveSelf(), !c.freed) << "a key is used up by the cage it opens";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyAndCage,
    ::testing::Values(KeyCageCase{"FallsIntoTheCage", {12.0f, 6.0f}, true, {12.0f, -8.8f}, true},
                      KeyCageCase{"FallsThroughTheCageToTheFloor", {12.0f, 6.0f}, true, {12.0f, -12.0f}, true},
                      KeyCageCase{"FallsBesideTheCage", {8.0f, 6.0f}, true, {8.0f, -9.0f}, false},
                      KeyCageCase{"LiesInTheCage", {12.0f, -8.8f}, false, {}, true},
                      KeyCageCase{"LiesAwayFromTheCage", {5.0f, -8.8f}, false, {}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace tandem
