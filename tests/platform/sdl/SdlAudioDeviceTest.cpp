#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <set>
#include <vector>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/sdl/SdlTestSupport.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

// Fills the clip with one constant value, since the tests depend on its length and not on how it
// sounds. The buffer holds frames * channels values, so 44100 * 10 mono frames at the default rate
// last ten seconds.
AudioClip Tone(const char* name, int frames, int channels = 1, int rate = 44100) {
  auto buffer = std::make_shared<AudioBuffer>();
  buffer->sampleRate = rate;
  buffer->channels = channels;
  buffer->samples.assign(static_cast<std::size_t>(frames * channels), 1000);
  return AudioClip(name, std::move(buffer));
}

/// A device on SDL's dummy output, which mixes in real time and plays nowhere.
class MixerChannels : public ::testing::Test {
 protected:
  // Must stay above device_: members are built in declaration order, so the driver is chosen
  // before the device starts audio. Destruction runs in reverse, so the variable is restored after
  // the device has gone.
  testing::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  SdlAudioDevice device_;
  const AudioClip music_ = Tone("music", 44100 * 10);
  const AudioClip hit_ = Tone("hit", 44100 * 10);
  const AudioDevice::Source player_{1, "player"};
  const AudioDevice::Source door_{2, "door"};
};

TEST_F(MixerChannels, OpensOnTheDummyDriver) {
  ASSERT_FALSE(device_.Silent()) << device_.Warning();
  EXPECT_EQ(device_.ChannelCount(), SdlAudioDevice::kInitialChannels);
}

TEST_F(MixerChannels, EachSourceKeepsItsOwnMainChannelAndOneShotsOverlap) {
  device_.Play(player_, music_, true, 1.0f);
  device_.Play(door_, music_, false, 1.0f);
  const int playerChannel = device_.MainChannelOf(player_.id);
  // A missing main channel reads as -1, so a real channel number is needed here before the
  // comparisons below mean anything.
  ASSERT_GE(playerChannel, 0);
  EXPECT_NE(device_.MainChannelOf(door_.id), playerChannel);
  device_.PlayOneShot(player_, hit_, 1.0f);
  device_.PlayOneShot(player_, hit_, 1.0f);
  const std::vector<int> shots = device_.OneShotChannelsOf(player_.id);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0], shots[1]);
  for (const int ch : shots) {
    EXPECT_NE(ch, playerChannel);
    EXPECT_NE(ch, device_.MainChannelOf(door_.id));
  }
  device_.Play(player_, music_, false, 1.0f);
  EXPECT_EQ(device_.MainChannelOf(player_.id), playerChannel) << "a new main clip reuses the source's channel";
  EXPECT_EQ(device_.OneShotChannelsOf(player_.id).size(), 2u) << "one-shots keep sounding";
}

TEST_F(MixerChannels, StopPauseResumeAndVolumeActOnTheSource) {
  device_.Play(player_, music_, true, 0.5f);
  device_.PlayOneShot(player_, hit_, 1.0f);
  device_.Play(door_, music_, true, 1.0f);
  EXPECT_TRUE(device_.IsPlaying(player_));
  // Full volume is 128 on the mixer's scale, so 0.5 reads back as 64 and the later 0.25 as 32.
  EXPECT_EQ(device_.ChannelVolume(device_.MainChannelOf(player_.id)), 64);
  device_.SetVolume(player_, 0.25f);
  EXPECT_EQ(device_.ChannelVolume(device_.MainChannelOf(player_.id)), 32);

  device_.Pause(player_);
  EXPECT_FALSE(device_.IsPlaying(player_));
  // The door's looping clip shows that a pause reaches the channels of one source and not the
  // whole mixer.
  EXPECT_TRUE(device_.IsPlaying(door_));
  device_.Resume(player_);
  EXPECT_TRUE(device_.IsPlaying(player_));

  device_.Stop(player_);
  EXPECT_FALSE(device_.IsPlaying(player_));
  EXPECT_TRUE(device_.OneShotChannelsOf(player_.id).empty()) << "stop ends the one-shots too";
  EXPECT_TRUE(device_.IsPlaying(door_));

  // Release goes further than Stop: the source also loses its main channel, which then reads as
  // -1.
  device_.Release(door_);
  EXPECT_FALSE(device_.IsPlaying(door_));
  EXPECT_EQ(device_.MainChannelOf(door_.id), -1);
}

TEST_F(MixerChannels, PlayAfterPauseStartsTheNewClip) {
  device_.Play(player_, music_, true, 1.0f);
  device_.Pause(player_);
  // The pause belonged to the earlier clip. If the reused channel stayed paused, the new clip
  // would never be heard.
  device_.Play(player_, hit_, false, 1.0f);
  EXPECT_TRUE(device_.IsPlaying(player_));
}

TEST_F(MixerChannels, FinishedClipReadsAsNotPlaying) {
  // The clip is a temporary, destroyed at the end of this statement while its sound still has to
  // play out.
  device_.Play(player_, Tone("blip", 441), false, 1.0f);  // 10 ms
  bool finished = false;
  // The dummy driver mixes in real time; give it a generous while to reach the end.
  for (int i = 0; i < 200 && !finished; ++i) {
    // At most 200 waits of 10 ms give the clip about two seconds, and the loop ends as soon as the
    // source reads as finished.
    SDL_Delay(10);
    finished = !device_.IsPlaying(player_);
  }
  EXPECT_TRUE(finished);
}

TEST_F(MixerChannels, ManyOneShotsGetMoreChannels) {
  std::set<int> used;
  // Eight more shots than there are channels at the start. The clips are long, so no early shot
  // has ended and freed its channel for a later one.
  for (int i = 0; i < SdlAudioDevice::kInitialChannels + 8; ++i) {
    device_.PlayOneShot(player_, hit_, 1.0f);
  }
  for (const int ch : device_.OneShotChannelsOf(player_.id)) used.insert(ch);
  // The set drops duplicates, so this size is reached only if every shot has a channel of its own
  // and none was cut off to make room.
  EXPECT_EQ(used.size(), static_cast<std::size_t>(SdlAudioDevice::kInitialChannels + 8));
  EXPECT_GT(device_.ChannelCount(), SdlAudioDevice::kInitialChannels);
}

TEST_F(MixerChannels, ClipsWithoutSamplesPlayNothing) {
  // A clip made from a name alone has no sample buffer, so there is nothing to give a channel to.
  device_.Play(player_, AudioClip("named-only"), false, 1.0f);
  device_.PlayOneShot(player_, AudioClip("named-only"), 1.0f);
  EXPECT_FALSE(device_.IsPlaying(player_));
  EXPECT_TRUE(device_.OneShotChannelsOf(player_.id).empty());
}

TEST(AudioConversion, MonoIsCopiedToBothSides) {
  AudioBuffer mono;
  // The buffer keeps its default rate and channel count, which stand for mono at the output rate.
  // The two 16-bit extremes would show any scaling or overflow in the copy.
  mono.samples = {1, -2, 300, -32768, 32767};
  EXPECT_EQ(SdlAudioDevice::ToOutputFormat(mono),
            (std::vector<std::int16_t>{1, 1, -2, -2, 300, 300, -32768, -32768, 32767, 32767}));
}

TEST(AudioConversion, StereoPassesThroughAndOtherRatesAreResampled) {
  AudioBuffer stereo;
  stereo.channels = 2;
  stereo.samples = {1, 2, 3, 4};
  EXPECT_EQ(SdlAudioDevice::ToOutputFormat(stereo), stereo.samples);

  AudioBuffer slow;
  slow.sampleRate = 22050;
  slow.samples.assign(22050, 500);  // one second
  const std::vector<std::int16_t> out = SdlAudioDevice::ToOutputFormat(slow);
  // One second at the output rate is 44100 frames of two values each, so 22050 mono values become
  // 88200.
  ASSERT_EQ(out.size(), 2u * 44100u);
  // The resampler holds back the end of a flushed stream; the end must still come out.
  EXPECT_NEAR(out[out.size() - 20], 500, 50);
}

/// What a device on SDL's disk driver played, as floats: the driver writes the mixer's
/// output to a file, in real time.
class DiskOutput : public ::testing::Test {
 protected:
  static AudioClip Constant(const char* name, double seconds, float level) {
    auto buffer = std::make_shared<AudioBuffer>();
    buffer->sampleRate = 44100;
    buffer->channels = 1;
    buffer->samples.assign(static_cast<std::size_t>(seconds * 44100), static_cast<std::int16_t>(level * 32767));
    return AudioClip(name, std::move(buffer));
  }
  static AudioClip Sine(const char* name, double seconds, double hz, float level) {
    auto buffer = std::make_shared<AudioBuffer>();
    buffer->sampleRate = 44100;
    buffer->channels = 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * 44100); ++i)
      buffer->samples.push_back(static_cast<std::int16_t>(level * 32767 * std::sin(6.283185307179586 * hz * i / 44100)));
    return AudioClip(name, std::move(buffer));
  }
  /// Plays `clips` as one-shots of one source at once, lets them sound, and reads back
  /// what came out.
  std::vector<float> Played(const std::vector<AudioClip>& clips, double seconds) {
    {
      SdlAudioDevice device;
      EXPECT_FALSE(device.Silent()) << device.Warning();
      for (const AudioClip& clip : clips) device.PlayOneShot({1, "effects"}, clip, 1.0f);
      SDL_Delay(static_cast<Uint32>(seconds * 1000));
    }
    const std::string bytes = testing::ReadBytes(file_);
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
  }

  testing::TempFolder folder_;
  const std::string file_ = (folder_.Path() / "out.raw").string();
  testing::ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  testing::ScopedEnv output_{"SDL_DISKAUDIOFILE", file_.c_str()};
};

// Fault pinned: sounds were summed in 16 bits and clipped at full scale (5,194 samples of a
// jumping level sat there). The mix is summed in floats and limited last.
TEST_F(DiskOutput, ManySoundsAtOnceStayUnderTheCeiling) {
  std::vector<AudioClip> loud;
  for (int i = 0; i < 8; ++i) loud.push_back(Sine("loud", 0.3, 300.0 + 110.0 * i, 0.9f));
  const std::vector<float> out = Played(loud, 0.4);
  ASSERT_GT(out.size(), 44100u / 2);
  float peak = 0.0f;
  for (const float v : out) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.5f) << "they played";
  EXPECT_LE(peak, AudioLimiter(44100, 2).Ceiling());
}

// Summing stops at no rail: +0.8, +0.8 and -0.8 mixed in turn make 0.8, not the 0.2 that
// clipping the first two at full scale would leave.
TEST_F(DiskOutput, SoundsSummedPastFullScaleReachTheLimiterWhole) {
  const std::vector<float> out =
      Played({Constant("up", 0.5, 0.8f), Constant("up", 0.5, 0.8f), Constant("down", 0.5, -0.8f)}, 0.6);
  // The three start within a buffer or two of each other; 0.3 s on, the limiter has let
  // go of any moment when only the first two played.
  std::size_t begin = 0;
  while (begin < out.size() && std::abs(out[begin]) < 0.01f) ++begin;
  ASSERT_LT(begin + 2 * 44100 * 4 / 10, out.size());
  for (std::size_t i = begin + 2 * 44100 * 3 / 10; i < begin + 2 * 44100 * 4 / 10; i += 97)
    EXPECT_NEAR(out[i], 0.8f, 0.05f) << i;
}

TEST(SilentAudio, WithoutADeviceWarnsOnceAndAcceptsEverything) {
  const testing::ScopedEnv driver{"SDL_AUDIODRIVER", "no-such-driver"};
  SdlAudioDevice device;
  ASSERT_TRUE(device.Silent());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // text after it comes from SDL and is not fixed.
  EXPECT_EQ(device.Warning().rfind("warning: no audio device (SDL: ", 0), 0u) << device.Warning();
  EXPECT_NE(device.Warning().find("playing without sound"), std::string::npos);
  const AudioDevice::Source source{9, "s"};
  // One clip has an empty buffer and the next has none. These calls only have to return, and the
  // source must still read as not playing afterwards.
  device.Play(source, AudioClip("x", std::make_shared<AudioBuffer>()), true, 1.0f);
  device.PlayOneShot(source, AudioClip("x"), 1.0f);
  device.Pause(source);
  device.Resume(source);
  device.SetVolume(source, 0.5f);
  device.Stop(source);
  device.Release(source);
  EXPECT_FALSE(device.IsPlaying(source));
}

}  // namespace
}  // namespace tandem::platform
