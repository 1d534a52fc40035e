#include "app/SoundPreparation.h"

#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/ClipCache.h"
#include "audio/ClipNames.h"
#include "audio/SoundAndAudioManager.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/storage/ContentCache.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/Worker.h"

namespace tandem {
namespace {

// Moves the samples out instead of copying them; the name is not moved, so it can still be read
// afterwards.
platform::AudioClip ToClip(PcmClip&& pcm) {
  auto buffer = std::make_shared<platform::AudioBuffer>();
  buffer->sampleRate = pcm.sampleRate;
  buffer->channels = pcm.channels;
  buffer->samples = std::move(pcm.samples);
  return platform::AudioClip(pcm.name, std::move(buffer));
}

/// Puts a finished clip where the placeholder of the same name is.
void Install(const platform::AudioClip& clip) {
  SoundAndAudioManager* sound = SoundAndAudioManager::instance.Maybe();
  if (sound == nullptr) return;
  for (const auto& effect : clip_names::kEffectClips)
    if ((sound->*effect.field).Name() == clip.Name()) sound->*effect.field = clip;
  for (auto& track : sound->bgAudio)
    if (track.Name() == clip.Name()) track = clip;
}

using PendingClips = std::vector<std::future<std::optional<PcmClip>>>;

}  // namespace

void SoundPreparation::Register(platform::Runtime& runtime, int gameScene, platform::ContentCache& cache) {
  platform::ContentCache* store = &cache;
  if constexpr (!platform::kHasWorkerThreads) {
    // Without threads (a web page) each clip is made on the frame thread, one a frame,
    // so the loading screen goes on drawing between them.
    for (const auto names : {std::span<const std::string_view>(clip_names::kMusic),
                             std::span<const std::string_view>(clip_names::kEffects)})
      for (const std::string_view name : names)
        runtime.Scenes().AddPreparation(gameScene, [name, store] {
          if (auto pcm = ClipCache::Make(name, PcmClip::kDefaultSampleRate, store)) Install(ToClip(std::move(*pcm)));
        });
    return;
  }
  // std::function wants a copyable step; the futures are shared with it.
  auto pending = std::make_shared<PendingClips>();
  // The music takes longest, so it starts first.
  for (const auto names : {std::span<const std::string_view>(clip_names::kMusic),
                           std::span<const std::string_view>(clip_names::kEffects)})
    for (const std::string_view name : names)
      pending->push_back(std::async(std::launch::async, [name, store] {
        return ClipCache::Make(name, PcmClip::kDefaultSampleRate, store);
      }));
  runtime.Scenes().AddPreparation(gameScene, [pending] {
    for (auto& clip : *pending)
      if (auto pcm = clip.get()) Install(ToClip(std::move(*pcm)));
    pending->clear();
  });
}

}  // namespace tandem
