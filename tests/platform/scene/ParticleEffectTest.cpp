/*
 * Checks particle bursts whose state is computed on request from the play time, the seed and the
 * effect's settings. A test sets the public fields, calls Play and then asks ActiveParticles for a
 * chosen moment, which need not be the runtime's current time. Frames are run only where the play
 * time itself matters.
 */
#include "platform/scene/ParticleEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

constexpr Seconds kFrame{1.0 / 60};

class ParticleEffectTest : public ::testing::Test {
 protected:
  // Twelve particles is the count the burst tests expect. The seed is a parameter so that two
  // effects can be made to scatter alike or differently.
  ParticleEffect& MakeEffect(Vector3 at, std::uint64_t seed = 1) {
    GameObject& object = runtime.CreateGameObject("effect");
    object.transform().SetPosition(at);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    effect.count = 12;
    effect.seed = seed;
    return effect;
  }

  Runtime runtime;
};

TEST_F(ParticleEffectTest, PlayRecordsCountAndGameTime) {
  ParticleEffect& effect = MakeEffect({});
  EXPECT_EQ(effect.PlayCount(), 0);
  runtime.RunFor(Seconds{0.25}, kFrame);
  effect.Play();
  runtime.RunFor(Seconds{0.5}, kFrame);
  effect.Play();
  EXPECT_EQ(effect.PlayCount(), 2);
  // Play ran at 0.25 and again at 0.25 + 0.5 seconds of game time; the later call replaces the
  // recorded time.
  EXPECT_NEAR(effect.LastPlayTime().Value(), 0.75, 1e-9);
}

TEST_F(ParticleEffectTest, ParticlesLiveOnlyDuringTheBurst) {
  ParticleEffect& effect = MakeEffect({});
  effect.lifetime = Seconds{1.0};
  EXPECT_TRUE(effect.ActiveParticles(Seconds{0.0}).empty()) << "never played";

  runtime.RunFor(Seconds{2.0}, kFrame);
  effect.Play();
  const Seconds played = effect.LastPlayTime();
  // The life of a burst is half open: nothing before the play time, all twelve from age 0 up to
  // 0.999, and none at exactly 1.0.
  EXPECT_TRUE(effect.ActiveParticles(played - Seconds{0.1}).empty());
  EXPECT_EQ(effect.ActiveParticles(played).size(), 12u);
  EXPECT_EQ(effect.ActiveParticles(played + Seconds{0.999}).size(), 12u);
  EXPECT_TRUE(effect.ActiveParticles(played + Seconds{1.0}).empty());

  effect.Play();
  // At age 0 the burst would be at full strength, so an empty result can only come from Stop.
  effect.Stop();
  EXPECT_TRUE(effect.ActiveParticles(played).empty());
}

TEST_F(ParticleEffectTest, SameSeedAndAgeGiveTheSameBurst) {
  ParticleEffect& early = MakeEffect({3, 4, 0}, 42);
  early.Play();
  // Time passes between the two plays, so equal bursts show that only the age counts, not the
  // absolute time.
  runtime.RunFor(Seconds{1.5}, kFrame);
  ParticleEffect& late = MakeEffect({3, 4, 0}, 42);
  ParticleEffect& other = MakeEffect({3, 4, 0}, 43);
  late.Play();
  other.Play();

  const Seconds age{0.3};
  const auto a = early.ActiveParticles(early.LastPlayTime() + age);
  const auto b = late.ActiveParticles(late.LastPlayTime() + age);
  const auto c = other.ActiveParticles(other.LastPlayTime() + age);
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(a.size(), b.size());
  bool anyDiffers = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Compared exactly, without a tolerance: the same seed and age must repeat the same
    // arithmetic.
    EXPECT_EQ(a[i].position, b[i].position) << "particle " << i;
    anyDiffers = anyDiffers || !(a[i].position == c[i].position);
  }
  EXPECT_TRUE(anyDiffers) << "another seed should scatter differently";
}

TEST_F(ParticleEffectTest, BurstStartsAtTheObjectAndStaysWhereItWasPlayed) {
  ParticleEffect& effect = MakeEffect({5, -2, 0});
  effect.Play();
  for (const auto& p : effect.ActiveParticles(effect.LastPlayTime())) EXPECT_EQ(p.position, (Vector3{5, -2, 0}));

  // The object moves after Play, yet distances are still measured from (5, -2): the burst keeps
  // the origin it was played at.
  effect.transform().SetPosition({100, 100, 0});
  const Seconds age{0.5};
  for (const auto& p : effect.ActiveParticles(effect.LastPlayTime() + age)) {
    const float distance = Vector3::Distance(p.position, {5, -2, 0});
    // After half a second the slowest particle has covered speed * (1 - speedVariation) * 0.5 and
    // the fastest speed * 0.5, so variation only ever slows a particle down.
    EXPECT_GE(distance, effect.speed * (1 - effect.speedVariation) * 0.5f - 1e-4f);
    EXPECT_LE(distance, effect.speed * 0.5f + 1e-4f);
  }
}

// With no spread and no variation every particle follows the same path, so exact numbers can be
// checked.
TEST_F(ParticleEffectTest, NarrowConeWithGravityFollowsAThrow) {
  ParticleEffect& effect = MakeEffect({});
  effect.directionDegrees = 0;
  effect.spreadDegrees = 0;
  effect.speedVariation = 0;
  effect.speed = 2;
  effect.gravity = 10;
  effect.lifetime = Seconds{2.0};
  effect.Play();

  const auto particles = effect.ActiveParticles(effect.LastPlayTime() + Seconds{0.5});
  // Without this an empty burst would pass, as the loop would check nothing.
  ASSERT_FALSE(particles.empty());
  for (const auto& p : particles) {
    // At age 0.5: x = 2 * 0.5 = 1, y = -10 * 0.5 * 0.5 / 2 = -1.25, and alpha = 1 - 0.5 / 2 =
    // 0.75. Gravity is positive downwards.
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, -1.25f, 1e-4f);
    EXPECT_NEAR(p.alpha, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(p.size, effect.size);
  }
}

TEST_F(ParticleEffectTest, DirectionsStayInsideTheCone) {
  ParticleEffect& effect = MakeEffect({});
  effect.count = 64;
  effect.directionDegrees = 90;
  // The spread is the full width of the cone: 60 degrees around 90 allows 60 to 120, not 30 to
  // 150.
  effect.spreadDegrees = 60;
  effect.Play();
  for (const auto& p : effect.ActiveParticles(effect.LastPlayTime() + Seconds{0.2})) {
    const float degrees = std::atan2(p.position.y, p.position.x) * 180.0f / 3.14159265f;
    EXPECT_GE(degrees, 60.0f - 1e-3f);
    EXPECT_LE(degrees, 120.0f + 1e-3f);
  }
}

}  // namespace
}  // namespace tandem::platform
