#include "app/SoundPreparation.h"

#include <memory>
#include <string>

#include "audio/ClipNames.h"
#include "audio/MusicSynthesizer.h"
#include "audio/SoundAndAudioManager.h"
#include "audio/SoundEffectSynthesizer.h"
#include "platform/AudioBuffer.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"

namespace tandem {
namespace {

platform::AudioClip ToClip(const PcmClip& pcm) {
  auto buffer = std::make_shared<platform::AudioBuffer>();
  buffer->sampleRate = pcm.sampleRate;
  buffer->channels = pcm.channels;
  buffer->samples = pcm.samples;
  return platform::AudioClip(pcm.name, std::move(buffer));
}

/// Puts a finished clip where the placeholder of the same name is.
void Install(const platform::AudioClip& clip) {
  SoundAndAudioManager* sound = SoundAndAudioManager::instance;
  if (sound == nullptr) return;
  for (const auto& effect : clip_names::kEffectClips)
    if ((sound->*effect.field).Name() == clip.Name()) sound->*effect.field = clip;
  for (auto& track : sound->bgAudio)
    if (track.Name() == clip.Name()) track = clip;
}

}  // namespace

void SoundPreparation::Register(platform::Runtime& runtime, int gameScene) {
  for (const auto name : clip_names::kEffects) {
    runtime.Scenes().AddPreparation(gameScene, [name] {
      if (const auto pcm = SoundEffectSynthesizer().Synthesize(name)) Install(ToClip(*pcm));
    });
  }
  for (const auto name : clip_names::kMusic) {
    runtime.Scenes().AddPreparation(gameScene, [name] {
      if (const auto pcm = MusicSynthesizer().Synthesize(name)) Install(ToClip(*pcm));
    });
  }
}

}  // namespace tandem
