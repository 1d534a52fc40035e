/*
 * Synthesizes the clips into one vector, without the cache, and finds them by a linear search.
 * Nothing changes the vector after the constructor, so the pointers handed out stay valid while
 * the library lives.
 */
#include "audio/ClipLibrary.h"

#include <cassert>

#include "audio/ClipCache.h"
#include "audio/ClipNames.h"

namespace tandem {

ClipLibrary::ClipLibrary(int sampleRate) {
  clips_.reserve(clip_names::kEffects.size() + clip_names::kMusic.size());
  const auto add = [&](std::string_view name) {
    std::optional<PcmClip> clip = ClipCache::Synthesize(name, sampleRate);
    assert(clip);
    clips_.push_back(std::move(*clip));
  };
  for (const std::string_view name : clip_names::kEffects) add(name);
  for (const std::string_view name : clip_names::kMusic) add(name);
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
  // Get needs a name that exists, which holds because the constructor added each name in kMusic.
  for (const std::string_view name : clip_names::kMusic) tracks.push_back(&Get(name));
  return tracks;
}

}  // namespace tandem
