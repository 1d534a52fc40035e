#include "platform/headless/MixdownAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioClip.h"

namespace tandem::platform {
namespace {

constexpr int kRate = MixdownAudioDevice::kSampleRate;

AudioClip Constant(double seconds, std::int16_t level) {
  auto buffer = std::make_shared<AudioBuffer>();
  buffer->samples.assign(static_cast<std::size_t>(seconds * kRate), level);
  return AudioClip("constant", std::move(buffer));
}

/// The mix on a clock the test moves by hand.
class Mixdown : public ::testing::Test {
 protected:
  /// The mixed left sample at `seconds`.
  float At(double seconds) const {
    return device_.Output().at(2 * static_cast<std::size_t>(seconds * kRate) + 2 * lag_);
  }
  double now_ = 0.0;
  MixdownAudioDevice device_{[this] { return Seconds{now_}; }};
  const std::size_t lag_ = AudioLimiter(kRate, 2).LatencyFrames();
  const AudioDevice::Source effects_{1, "effects"};
  const AudioDevice::Source music_{2, "music"};
};

// The measurements of the game's sound rest on this: each sound starts when asked for, at
// its volume, sounds summed, main clips looping and stopping as on the desktop.
TEST_F(Mixdown, MixesEachSoundFromWhenItWasAskedForAtItsVolume) {
  const AudioClip quarter = Constant(0.2, 8192);  // 0.25 of full scale
  now_ = 0.1;
  device_.PlayOneShot(effects_, quarter, 1.0f);
  now_ = 0.2;
  device_.PlayOneShot(effects_, quarter, 0.5f);
  device_.Play(music_, Constant(0.05, 4096), true, 1.0f);  // loops
  now_ = 0.5;
  EXPECT_TRUE(device_.IsPlaying(music_));
  device_.Stop(music_);
  now_ = 1.0;
  device_.CatchUp();
  EXPECT_FLOAT_EQ(At(0.05), 0.0f) << "nothing before the first";
  EXPECT_FLOAT_EQ(At(0.15), 0.25f);
  EXPECT_FLOAT_EQ(At(0.25), 0.25f + 0.125f + 0.125f) << "the second at half volume, and the music";
  EXPECT_FLOAT_EQ(At(0.35), 0.125f + 0.125f) << "the first is over; the music has looped";
  EXPECT_FLOAT_EQ(At(0.6), 0.0f) << "the music stopped";
  EXPECT_FALSE(device_.IsPlaying(music_));
  const std::vector<float> effects = device_.Part("effects");
  EXPECT_FLOAT_EQ(effects.at(2 * static_cast<std::size_t>(0.25 * kRate)), 0.375f);
  EXPECT_FLOAT_EQ(device_.Part("nobody").at(2 * static_cast<std::size_t>(0.25 * kRate)), 0.0f);
}

TEST_F(Mixdown, AMainClipThatDoesNotLoopEndsAndPauseHoldsItsPlace) {
  device_.Play(music_, Constant(0.2, 8192), false, 1.0f);
  now_ = 0.1;
  device_.Pause(music_);
  EXPECT_FALSE(device_.IsPlaying(music_));
  now_ = 0.5;
  device_.Resume(music_);
  EXPECT_TRUE(device_.IsPlaying(music_));
  now_ = 0.55;
  EXPECT_TRUE(device_.IsPlaying(music_));
  now_ = 0.65;
  EXPECT_FALSE(device_.IsPlaying(music_)) << "0.2 s of sound, 0.1 before the pause and 0.1 after";
  device_.CatchUp();
  EXPECT_FLOAT_EQ(At(0.3), 0.0f);
  EXPECT_FLOAT_EQ(At(0.55), 0.25f);
}

}  // namespace
}  // namespace tandem::platform
