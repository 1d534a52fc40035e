/*
 * Drives a RecordingAudioDevice directly, without a runtime or an AudioSource, and checks the
 * state it keeps for a source as well as the events it records. Requests pass a Source, while
 * StateOf and FinishClip look one up by name, so the two constants differ in both id and name.
 */
#include "platform/headless/RecordingAudioDevice.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"

namespace tandem::platform {
namespace {

using Playback = RecordingAudioDevice::Playback;

const AudioDevice::Source kMusic{1, "music"};
const AudioDevice::Source kEffects{2, "effects"};

TEST(RecordingAudioDevice, FinishClipEndsOnlyAPlayingClipThatDoesNotLoop) {
  RecordingAudioDevice device;
  device.Play(kMusic, AudioClip{"track"}, true, 1.0f);
  device.Play(kEffects, AudioClip{"win"}, false, 1.0f);
  // The looping track must ignore this, so the last event below can only come from the second
  // call.
  device.FinishClip("music");
  device.FinishClip("effects");
  EXPECT_TRUE(device.IsPlaying(kMusic));
  EXPECT_FALSE(device.IsPlaying(kEffects));
  EXPECT_EQ(device.Events().back().kind, RecordingAudioDevice::Kind::Finish);

  device.Play(kEffects, AudioClip{"win"}, false, 1.0f);
  device.Pause(kEffects);
  device.FinishClip("effects");
  EXPECT_EQ(device.StateOf("effects")->playback, Playback::Paused) << "a paused clip cannot reach its end";
}

TEST(RecordingAudioDevice, OneShotsLeaveTheMainClipAlone) {
  RecordingAudioDevice device;
  device.Play(kMusic, AudioClip{"track"}, true, 0.5f);
  // The one-shot's volume of 1.0 must not overwrite the main clip's 0.5; only the one-shot count
  // changes.
  device.PlayOneShot(kMusic, AudioClip{"jump"}, 1.0f);
  const RecordingAudioDevice::SourceState* state = device.StateOf("music");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->clip, "track");
  EXPECT_FLOAT_EQ(state->volume, 0.5f);
  EXPECT_EQ(state->oneShots, 1);
}

TEST(RecordingAudioDevice, RequestsForUnknownSourcesAreHarmless) {
  RecordingAudioDevice device;
  EXPECT_FALSE(device.IsPlaying(kMusic));
  device.Release(kMusic);
  EXPECT_TRUE(device.Events().empty()) << "releasing a source never opened records nothing";
  // Unlike Release, Resume creates a state for an unknown source, and it starts as Stopped.
  device.Resume(kMusic);
  EXPECT_EQ(device.StateOf("music")->playback, Playback::Stopped);
  device.ClearEvents();
  EXPECT_TRUE(device.Events().empty());
  EXPECT_NE(device.StateOf("music"), nullptr) << "clearing events keeps source states";
}

}  // namespace
}  // namespace tandem::platform
