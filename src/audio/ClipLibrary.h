#pragma once

#include <string_view>
#include <vector>

#include "audio/PcmClip.h"

namespace tandem {

/// Every clip of the game, synthesized once when the library is made (at start-up) and
/// looked up by name afterwards. The same clips, byte for byte, on every run.
class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = PcmClip::kDefaultSampleRate);

  /// The clip of that name (see clip_names), or nullptr when there is none.
  [[nodiscard]] const PcmClip* Find(std::string_view name) const;
  /// The clip of that name, which must exist.
  [[nodiscard]] const PcmClip& Get(std::string_view name) const;
  /// The looping music tracks, in the order of clip_names::kMusic.
  [[nodiscard]] std::vector<const PcmClip*> MusicTracks() const;
  /// Every clip: the effects, then the music.
  [[nodiscard]] const std::vector<PcmClip>& Clips() const { return clips_; }

 private:
  std::vector<PcmClip> clips_;
};

}  // namespace tandem
