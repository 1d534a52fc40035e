#include "audio/ClipLibrary.h"

#include <cassert>

#include "audio/ClipNames.h"
#include "audio/MusicSynthesizer.h"
#include "audio/SoundEffectSynthesizer.h"

namespace tandem {

ClipLibrary::ClipLibrary(int sampleRate) {
  const SoundEffectSynthesizer effects(sampleRate);
  const MusicSynthesizer music(sampleRate);
  clips_.reserve(clip_names::kEffects.size() + clip_names::kMusic.size());
  for (const std::string_view name : clip_names::kEffects) {
    std::optional<PcmClip> clip = effects.Synthesize(name);
    assert(clip);
    clips_.push_back(std::move(*clip));
  }
  for (const std::string_view name : clip_names::kMusic) {
    std::optional<PcmClip> clip = music.Synthesize(name);
    assert(clip);
    clips_.push_back(std::move(*clip));
  }
}

const PcmClip* ClipLibrary::Find(std::string_view name) const {
  for (const PcmClip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

const PcmClip& ClipLibrary::Get(std::string_view name) const {
  const PcmClip* clip = Find(name);
  assert(clip != nullptr);
  return *clip;
}

std::vector<const PcmClip*> ClipLibrary::MusicTracks() const {
  std::vector<const PcmClip*> tracks;
  for (const std::string_view name : clip_names::kMusic) tracks.push_back(&Get(name));
  return tracks;
}

}  // namespace tandem
