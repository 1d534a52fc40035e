/*
 * Runs scripted calls against an AudioSource and compares what the runtime's audio device recorded
 * with a written list of events. Each table row gives a script, the expected events and the final
 * playback; one shared test body builds a fresh Runtime, runs the script, steps a frame and
 * compares. The tests after the table cover defaults, source numbering, two sources on one object,
 * release on destruction and clip length. Events are read back through the device found in
 * runtime.Audio(), by the name of the object that carries the source.
 */
#include "platform/audio/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/headless/RecordingAudioDevice.h"

namespace tandem::platform {
namespace {

using Kind = RecordingAudioDevice::Kind;
using Playback = RecordingAudioDevice::Playback;

constexpr Seconds kFrame{1.0 / 60};

const AudioClip kMusic{"music"};
const AudioClip kWin{"win"};
const AudioClip kJump{"jump"};

/// The part of a recorded event a case checks.
struct Expected {
  Kind kind;
  std::string clip;
  // A row that leaves out loop and volume still checks them: {Kind::PlayOneShot, "jump"} demands
  // loop false and volume 1.
  bool loop = false;
  float volume = 1.0f;

  friend bool operator==(const Expected&, const Expected&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << RecordingAudioDevice::KindName(e.kind) << "(" << e.clip << ", loop " << e.loop << ", volume "
              << e.volume << ")";
  }
};

struct SourceCase {
  const char* name;
  std::function<void(AudioSource&)> script;
  std::vector<Expected> events;
  // Compared with the device's own state and also with AudioSource::IsPlaying(), which must be
  // true for Playing and false for the other values.
  Playback finalPlayback;
};

class AudioSourceScript : public ::testing::TestWithParam<SourceCase> {};

TEST_P(AudioSourceScript, ForwardsTheseRequests) {
  const SourceCase& c = GetParam();
  Runtime runtime;
  // The cast is to a reference, so a runtime with another kind of device throws std::bad_cast here
  // instead of going on with a null pointer.
  auto& device = dynamic_cast<RecordingAudioDevice&>(runtime.Audio());
  AudioSource& source = runtime.CreateGameObject("speaker").AddComponent<AudioSource>();

  c.script(source);
  // The frame comes after the script and before the comparison, so a request that the frame itself
  // added or repeated would show up as an extra event.
  runtime.Frame(kFrame);

  std::vector<Expected> seen;
  for (const auto& e : device.EventsOf("speaker")) seen.push_back({e.kind, e.clip, e.loop, e.volume});
  EXPECT_THAT(seen, ::testing::ElementsAreArray(c.events));
  const RecordingAudioDevice::SourceState* state = device.StateOf("speaker");
  // A source that the device has no state for counts as Stopped, so rows that expect no events can
  // still name a final playback.
  const Playback playback = state == nullptr ? Playback::Stopped : state->playback;
  EXPECT_EQ(playback, c.finalPlayback);
  EXPECT_EQ(source.IsPlaying(), c.finalPlayback == Playback::Playing);
}

void PlayMusic(AudioSource& s) {
  s.SetClip(kMusic);
  s.SetLoop(true);
  s.Play();
}

// The last argument turns each row's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, AudioSourceScript,
    ::testing::Values(
        SourceCase{"PlayCarriesClipLoopAndVolume", PlayMusic, {{Kind::Play, "music", true}}, Playback::Playing},
        SourceCase{"LoopFlagOffByDefault",
                   [](AudioSource& s) {
                     s.SetClip(kWin);
                     s.Play();
                   },
                   {{Kind::Play, "win", false}},
                   Playback::Playing},
        SourceCase{"OneShotOverlapsWithoutReplacing",
                   [](AudioSource& s) {
                     PlayMusic(s);
                     s.PlayOneShot(kJump);
                     s.PlayOneShot(kJump);
                   },
                   {{Kind::Play, "music", true}, {Kind::PlayOneShot, "jump"}, {Kind::PlayOneShot, "jump"}},
                   Playback::Playing},
        SourceCase{"PlayReplacesTheCurrentClip",
                   [](AudioSource& s) {
                     PlayMusic(s);
                     // Neither SetLoop nor SetClip on a playing source may record an event; the
                     // new values first appear in the event of the next Play.
                     s.SetLoop(false);
                     s.SetClip(kWin);
                     s.Play();
                   },
                   {{Kind::Play, "music", true}, {Kind::Play, "win", false}},
                   Playback::Playing},
        SourceCase{"Stop",
                   [](AudioSource& s) {
                     PlayMusic(s);
                     s.Stop();
                   },
                   {{Kind::Play, "music", true}, {Kind::Stop, "music", true}},
                   Playback::Stopped},
        SourceCase{"PauseThenUnPauseContinues",
                   [](AudioSource& s) {
                     PlayMusic(s);
                     s.Pause();
                     s.UnPause();
                   },
                   {{Kind::Play, "music", true}, {Kind::Pause, "music", true}, {Kind::Resume, "music", true}},
                   Playback::Playing},
        SourceCase{"PlayOnAPausedSourceContinues",
                   [](AudioSource& s) {
                     PlayMusic(s);
                     s.Pause();
                     // Play on a paused source must reach the device as Resume, which keeps the
                     // clip's place, and not as a second Play.
                     s.Play();
                   },
                   {{Kind::Play, "music", true}, {Kind::Pause, "music", true}, {Kind::Resume, "music", true}},
                   Playback::Playing},
        SourceCase{"PlayAfterStopRestarts",
                   [](AudioSource& s) {
                     PlayMusic(s);
                     s.Stop();
                     s.Play();
                   },
                   {{Kind::Play, "music", true}, {Kind::Stop, "music", true}, {Kind::Play, "music", true}},
                   Playback::Playing},
        SourceCase{"NewClipWhilePausedStartsFresh",
                   [](AudioSource& s) {
                     PlayMusic(s);
                     s.Pause();
                     // Changing the clip drops the paused position, so the next call gives Play
                     // and not Resume. Loop is still true because PlayMusic set it.
                     s.SetClip(kWin);
                     s.Play();
                   },
                   {{Kind::Play, "music", true}, {Kind::Pause, "music", true}, {Kind::Play, "win", true}},
                   Playback::Playing},
        SourceCase{"PauseWhileSilentThenPlayStartsFromTheBeginning",
                   [](AudioSource& s) {
                     s.SetClip(kMusic);
                     // Pause is forwarded even with nothing playing. Its event has an empty clip,
                     // as the device learns the clip only from Play, and it must not turn the
                     // following Play into a Resume.
                     s.Pause();
                     s.Play();
                   },
                   {{Kind::Pause, ""}, {Kind::Play, "music"}},
                   Playback::Playing},
        SourceCase{"UnPauseWithoutPauseDoesNothing", [](AudioSource& s) { s.UnPause(); }, {}, Playback::Stopped},
        SourceCase{"EmptyClipPlaysNothing",
                   [](AudioSource& s) {
                     s.Play();
                     s.PlayOneShot(AudioClip{});
                   },
                   {},
                   Playback::Stopped},
        SourceCase{"VolumeIsClampedAndApplied",
                   [](AudioSource& s) {
                     // Sent before any Play, so the recorded event has no clip and no loop, only
                     // the volume 0.25, which the later Play must repeat.
                     s.SetVolume(0.25f);
                     PlayMusic(s);
                     // 3.0 is clamped to 1.0 before it is forwarded, and the event now carries the
                     // clip and loop of the playing sound.
                     s.SetVolume(3.0f);
                   },
                   {{Kind::SetVolume, "", false, 0.25f}, {Kind::Play, "music", true, 0.25f},
                    {Kind::SetVolume, "music", true, 1.0f}},
                   Playback::Playing},
        SourceCase{"OneShotVolumeScalesTheSourceVolume",
                   [](AudioSource& s) {
                     s.SetVolume(0.5f);
                     // The device gets the product of both volumes: 0.5 * 0.5 = 0.25. A one-shot
                     // does not count as playback, so the source ends Stopped.
                     s.PlayOneShot(kJump, 0.5f);
                   },
                   {{Kind::SetVolume, "", false, 0.5f}, {Kind::PlayOneShot, "jump", false, 0.25f}},
                   Playback::Stopped}),
    [](const ::testing::TestParamInfo<SourceCase>& param) { return std::string(param.param.name); });

TEST(AudioSource, DefaultsAndClampedVolume) {
  Runtime runtime;
  AudioSource& source = runtime.CreateGameObject("speaker").AddComponent<AudioSource>();
  EXPECT_TRUE(source.Clip().Empty());
  EXPECT_FALSE(source.Loop());
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  source.SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
}

// Fault: the ids came from one counter for the whole process, so a runtime's sources were
// numbered by how many sources earlier runtimes (earlier tests, a soak's earlier runs) had
// made. Each runtime now numbers its own from 1, in creation order.
TEST(AudioSource, EachRuntimeNumbersItsSourcesAlike) {
  std::vector<std::uint64_t> ids[2];
  for (auto& run : ids) {
    // Built inside the loop body, so the first runtime is gone before the second one starts
    // numbering.
    Runtime runtime;
    GameObject& sound = runtime.CreateGameObject("sound");
    for (int i = 0; i < 3; ++i) run.push_back(sound.AddComponent<AudioSource>().SourceId());
  }
  EXPECT_EQ(ids[0], (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(ids[1], ids[0]);
}

TEST(AudioSource, SourcesOnOneObjectAreKeptApart) {
  Runtime runtime;
  auto& device = dynamic_cast<RecordingAudioDevice&>(runtime.Audio());
  GameObject& manager = runtime.CreateGameObject("sound");
  AudioSource& music = manager.AddComponent<AudioSource>();
  AudioSource& effects = manager.AddComponent<AudioSource>();
  EXPECT_NE(music.SourceId(), effects.SourceId());

  PlayMusic(music);
  effects.SetClip(kWin);
  effects.Play();
  // Both sources share the object's name, so only their ids tell them apart. Stopping one must
  // leave the other playing, and the stopped one still counts as open below.
  effects.Stop();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(effects.IsPlaying());
  EXPECT_EQ(device.OpenSourceCount(), 2u);
}

TEST(AudioSource, DestroyingTheSourceReleasesItsSound) {
  Runtime runtime;
  auto& device = dynamic_cast<RecordingAudioDevice&>(runtime.Audio());
  AudioSource& source = runtime.CreateGameObject("speaker").AddComponent<AudioSource>();
  PlayMusic(source);
  runtime.Destroy(source.gameObject());
  // Destroy takes effect during this frame. From here on the checks ask only the device, because
  // the source reference must not be used any more.
  runtime.Frame(kFrame);

  // Must be an ASSERT: calling back() on an empty list is undefined, so the test has to end here
  // if nothing was recorded.
  ASSERT_FALSE(device.Events().empty());
  EXPECT_EQ(device.Events().back().kind, Kind::Release);
  EXPECT_EQ(device.Events().back().sourceName, "speaker");
  EXPECT_EQ(device.StateOf("speaker"), nullptr);
}

TEST(AudioSource, ClipWithSamplesReportsItsLength) {
  auto buffer = std::make_shared<AudioBuffer>();
  buffer->sampleRate = 8000;
  buffer->channels = 2;
  buffer->samples.assign(8000, 0);  // 4000 stereo frames
  const AudioClip clip{"beep", buffer};
  // 8000 values over 2 channels are 4000 frames, and 4000 / 8000 per second is 0.5 s. Forgetting
  // the channel count would give 1.0.
  EXPECT_DOUBLE_EQ(clip.Length().Value(), 0.5);
  EXPECT_FALSE(clip.Empty());
  EXPECT_FALSE(clip == AudioClip{"beep"}) << "same name, other samples";
}

}  // namespace
}  // namespace tandem::platform
