/*
 * Drives the sound manager through its public calls and judges it by what reaches a recording
 * audio device, which keeps a state and an event list for each named source. The fixture wires
 * three sources, one each for music, overlapping effects and single longer sounds, and a
 * GameController that holds the switches and volumes. Tests change a setting, ask for a sound,
 * then read the clip, playback state, volume or number of events. Some rules hold per frame, so a
 * test must run a frame itself where time has to pass.
 */
#include "audio/SoundAndAudioManager.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Runtime.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "progress/GameController.h"
#include "progress/PlayerOptions.h"

namespace tandem {
namespace {

using Device = platform::RecordingAudioDevice;
using platform::AudioClip;

class SoundManagerTest : public ::testing::Test {
 protected:
  // The sources and clips are set before the first frame runs, so the manager is fully wired by
  // then. The raw pointers refer to components living in runtime_ and own nothing.
  void SetUp() override {
    progress_ = &runtime_.CreateGameObject("progress").AddComponent<GameController>();
    auto& object = runtime_.CreateGameObject("sound");
    sound_ = &object.AddComponent<SoundAndAudioManager>();
    sound_->bgSource = &runtime_.CreateGameObject("Music", &object).AddComponent<platform::AudioSource>();
    sound_->shortSource = &runtime_.CreateGameObject("Short", &object).AddComponent<platform::AudioSource>();
    sound_->mediumSource = &runtime_.CreateGameObject("Medium", &object).AddComponent<platform::AudioSource>();
    sound_->bgAudio = {AudioClip("meadow"), AudioClip("dusk")};
    sound_->winGame = AudioClip("winGame");
    sound_->jump = AudioClip("jump");
    sound_->land = AudioClip("land");
    runtime_.Frame(platform::Seconds{1.0 / 60.0});  // first run: music and effects on
  }
  Device& TheDevice() { return static_cast<Device&>(runtime_.Audio()); }
  // EXPECT_NE reports an unknown source but lets the test go on, so an empty state stands in for
  // the null pointer. It is static because the caller gets a reference that must outlive the call.
  const Device::SourceState& State(const char* source) {
    const auto* state = TheDevice().StateOf(source);
    EXPECT_NE(state, nullptr) << source;
    static const Device::SourceState none{};
    return state != nullptr ? *state : none;
  }
  // Counts from the device's event list, so after ClearEvents only later events are included.
  int Count(Device::Kind kind, const char* source) {
    int n = 0;
    for (const auto& e : TheDevice().EventsOf(source))
      if (e.kind == kind) ++n;
    return n;
  }

  platform::Runtime runtime_;
  GameController* progress_ = nullptr;
  SoundAndAudioManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, InitStartsARandomTrackLoopingWhenMusicIsOn) {
  sound_->Init();
  const auto& music = State("Music");
  // The track is drawn at random, so either of the two is right.
  EXPECT_TRUE(music.clip == "meadow" || music.clip == "dusk");
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(music.playback, Device::Playback::Playing);
}

TEST_F(SoundManagerTest, InitWithMusicOffDrawsButAssignsNothing) {
  progress_->SetMusic(false);
  sound_->Init();
  EXPECT_TRUE(sound_->bgSource->Clip().Empty());
  EXPECT_EQ(Count(Device::Kind::Play, "Music"), 0);
  // Switching music on later plays whatever the source holds: nothing.
  sound_->ControlMusic();
  EXPECT_TRUE(progress_->Music());
  EXPECT_EQ(Count(Device::Kind::Play, "Music"), 0);
}

TEST_F(SoundManagerTest, MusicOffAndOnRestartsAndPauseResumeContinues) {
  sound_->Init();
  sound_->ControlMusic();
  EXPECT_EQ(State("Music").playback, Device::Playback::Stopped);
  // Off is stored as -1 in this field, not as zero.
  EXPECT_EQ(progress_->music, -1);
  // Init has already logged a play, so the count so far is the baseline: switching on must add
  // one, and pausing and resuming must add none.
  const int plays = Count(Device::Kind::Play, "Music");
  sound_->ControlMusic();
  EXPECT_EQ(Count(Device::Kind::Play, "Music"), plays + 1);  // from the start
  sound_->PauseBGSource();
  EXPECT_EQ(State("Music").playback, Device::Playback::Paused);
  sound_->ResumeBGSource();
  EXPECT_EQ(State("Music").playback, Device::Playback::Playing);
  EXPECT_EQ(Count(Device::Kind::Resume, "Music"), 1);  // continued, not restarted
  EXPECT_EQ(Count(Device::Kind::Play, "Music"), plays + 1);
}

TEST_F(SoundManagerTest, EffectsOverlapOnTheShortSourceAndReplaceOnTheMedium) {
  sound_->PlayAudioEffect(sound_->jump, 1.0f);
  sound_->PlayAudioEffect(sound_->land, 0.5f);
  // One-shots add up on their source: the second effect does not cut the first, so both are
  // counted.
  EXPECT_EQ(State("Short").oneShots, 2);
  sound_->PlayMediumSource(sound_->winGame, false);
  sound_->PlayMediumSource(sound_->jump, true);
  // This source holds one clip at a time, so the later request decides both the clip and the loop
  // flag.
  EXPECT_EQ(State("Medium").clip, "jump");
  EXPECT_TRUE(State("Medium").loop);
}

// Fault pinned (in part): both characters jump with one button, and their two jump
// sounds started on the same sample, one sound twice as loud. One plays; another effect in
// that frame and the same one a frame later play as asked.
TEST_F(SoundManagerTest, TheSameEffectTwiceInOneFramePlaysOnce) {
  sound_->PlayAudioEffect(sound_->jump, 1.0f);
  sound_->PlayAudioEffect(sound_->jump, 1.0f);
  sound_->PlayAudioEffect(sound_->land, 1.0f);
  EXPECT_EQ(State("Short").oneShots, 2);
  // A new frame lifts the block on repeating the jump sound: the count goes from 2 to 3.
  runtime_.Frame(platform::Seconds{1.0 / 60.0});
  sound_->PlayAudioEffect(sound_->jump, 1.0f);
  EXPECT_EQ(State("Short").oneShots, 3);
}

TEST_F(SoundManagerTest, EffectsOffDropsRequestsAndCutsWhatSounds) {
  sound_->PlayMediumSource(sound_->winGame, false);
  ASSERT_EQ(State("Medium").playback, Device::Playback::Playing);
  sound_->ControlSoundFx();  // off
  EXPECT_EQ(State("Medium").playback, Device::Playback::Stopped);
  // Clears the stop event just logged, so that an empty list below proves the refused requests
  // never reached the device.
  TheDevice().ClearEvents();
  sound_->PlayAudioEffect(sound_->jump, 1.0f);
  sound_->PlayMediumSource(sound_->winGame, false);
  EXPECT_TRUE(TheDevice().Events().empty());
  sound_->ControlSoundFx();  // on again: nothing is replayed
  EXPECT_TRUE(TheDevice().Events().empty());
  sound_->PlayAudioEffect(sound_->jump, 1.0f);
  EXPECT_EQ(Count(Device::Kind::PlayOneShot, "Short"), 1);
}

// The volumes of the Options page reach what plays from the frame they change in, on a
// square law, and the switches still silence whatever the volume.
TEST_F(SoundManagerTest, TheVolumesReachWhatPlaysAndTheSwitchesStillSilence) {
  sound_->Init();
  sound_->PlayMediumSource(sound_->winGame, true);
  EXPECT_FLOAT_EQ(State("Music").volume, 1.0f);
  // This is a copy: an edit takes effect only after SetOptions stores it and ApplyVolumes passes
  // it on to the sources. No frame runs in this test, so it makes both calls itself.
  PlayerOptions options = progress_->Options();
  options.musicVolume = 50;
  options.soundFxVolume = 0;
  progress_->SetOptions(options);
  sound_->ApplyVolumes();
  // Half volume gives 0.5 x 0.5 = 0.25 on the square law.
  EXPECT_FLOAT_EQ(State("Music").volume, 0.25f);
  EXPECT_FLOAT_EQ(State("Medium").volume, 0.0f);
  EXPECT_EQ(State("Music").playback, Device::Playback::Playing) << "a volume is no switch";
  TheDevice().ClearEvents();
  sound_->PlayAudioEffect(sound_->jump, 0.8f);
  ASSERT_EQ(Count(Device::Kind::PlayOneShot, "Short"), 1);
  // Unlike the switch, a volume of zero does not drop the request: the one-shot is still sent, at
  // 0.8 x 0 = 0.
  EXPECT_FLOAT_EQ(State("Short").volume, 0.0f);

  options.musicVolume = 100;
  progress_->SetOptions(options);
  sound_->ControlMusic();  // off
  // Applying full volume while the music is switched off must not start it again.
  sound_->ApplyVolumes();
  EXPECT_EQ(State("Music").playback, Device::Playback::Stopped);
  TheDevice().ClearEvents();
  sound_->PlayBGSource(AudioClip("dusk"), true);
  EXPECT_EQ(Count(Device::Kind::Play, "Music"), 0);
}

TEST_F(SoundManagerTest, SecondManagerRemovesItselfOnly) {
  auto& other = runtime_.CreateGameObject("later");
  other.AddComponent<SoundAndAudioManager>();
  runtime_.Frame(platform::Seconds{1.0 / 60.0});
  // The first manager keeps the shared instance pointer. The later one loses only its component,
  // and its game object stays in the scene.
  EXPECT_EQ(SoundAndAudioManager::instance, sound_);
  EXPECT_EQ(other.GetComponent<SoundAndAudioManager>(), nullptr);
  EXPECT_NE(runtime_.Find("later"), nullptr);
}

}  // namespace
}  // namespace tandem
