/*
 * Loads a game scene with sound preparation registered, then compares the clips in the manager's
 * fields with what ClipCache synthesizes directly for the same names. The test does this twice
 * over one cache folder, with a new runtime and a new cache object the second time, so what the
 * two passes share is on disk.
 */
#include "app/SoundPreparation.h"

#include <gtest/gtest.h>

#include "audio/ClipCache.h"
#include "audio/ClipNames.h"
#include "audio/SoundAndAudioManager.h"
#include "platform/storage/ContentCache.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

using platform::AudioClip;

/// Runs a game scene load with the sounds' preparation; the placeholders as the content
/// loader names them.
SoundAndAudioManager& LoadWithSounds(platform::Runtime& runtime, platform::ContentCache& cache) {
  auto& sound = runtime.CreateGameObject("sound").AddComponent<SoundAndAudioManager>();
  sound.bgAudio = {AudioClip(std::string(clip_names::kMeadow)), AudioClip(std::string(clip_names::kDusk))};
  sound.jump = AudioClip(std::string(clip_names::kJump));
  sound.winGame = AudioClip(std::string(clip_names::kWinGame));
  runtime.Scenes().AddScene("loading", [](platform::Runtime&) {});
  const int game = runtime.Scenes().AddScene("game", [](platform::Runtime&) {});
  // Registered before the load starts, since the preparation belongs to loading this scene.
  SoundPreparation::Register(runtime, game, cache);
  const auto load = runtime.Scenes().LoadSceneAsync(game);
  // At most ten frames, so a load that stalls fails the check below instead of hanging the test.
  for (int frame = 0; frame < 10 && !load->IsDone(); ++frame) runtime.Frame(platform::Seconds{1.0 / 60.0});
  EXPECT_TRUE(load->IsDone());
  return sound;
}

// An ASSERT here leaves only this helper, so the caller goes on to its next clip.
void ExpectSynthesized(const AudioClip& clip) {
  const auto pcm = ClipCache::Synthesize(clip.Name(), PcmClip::kDefaultSampleRate);
  ASSERT_TRUE(pcm) << clip.Name();
  ASSERT_NE(clip.Buffer(), nullptr) << clip.Name();
  EXPECT_EQ(clip.Buffer()->channels, pcm->channels) << clip.Name();
  // Compared inside EXPECT_TRUE so that a mismatch prints the clip's name and not sample values.
  EXPECT_TRUE(clip.Buffer()->samples == pcm->samples) << clip.Name();
}

TEST(SoundPreparation, EveryPlaceholderGetsItsClipAndTheNextRunReadsThemBack) {
  const testing::TempFolder folder;
  {
    // This scope closes the first cache and runtime before the folder is opened again.
    platform::ContentCache cache(folder.Path());
    platform::Runtime runtime;
    const SoundAndAudioManager& sound = LoadWithSounds(runtime, cache);
    for (const AudioClip* clip : {&sound.bgAudio[0], &sound.bgAudio[1], &sound.jump, &sound.winGame})
      ExpectSynthesized(*clip);
  }
  platform::ContentCache cache(folder.Path());
  // Covers all names of both lists, not just the four set on the manager. The spans give the two
  // arrays one type to loop over.
  for (const auto names : {std::span<const std::string_view>(clip_names::kEffects),
                           std::span<const std::string_view>(clip_names::kMusic)})
    for (const std::string_view name : names)
      EXPECT_TRUE(cache.Read("clip", ClipCache::KeyOf(name, PcmClip::kDefaultSampleRate))) << name;
  platform::Runtime runtime;
  const SoundAndAudioManager& sound = LoadWithSounds(runtime, cache);
  ExpectSynthesized(sound.bgAudio[1]);
  ExpectSynthesized(sound.jump);
}

}  // namespace
}  // namespace tandem
