#pragma once

#include <optional>
#include <string_view>

#include "audio/PcmClip.h"
#include "audio/Song.h"

namespace tandem {

/// Composes and renders the background music: stereo loops that repeat without a seam,
/// each mastered to the loudness every clip shares (kClipLoudness).
class MusicSynthesizer {
 public:
  explicit MusicSynthesizer(int sampleRate = PcmClip::kDefaultSampleRate);

  /// The track of that name (see clip_names::kMusic); nothing for another name.
  [[nodiscard]] std::optional<PcmClip> Synthesize(std::string_view name) const;
  /// The score of that track, before rendering; nothing for another name.
  [[nodiscard]] static std::optional<Song> Compose(std::string_view name);

 private:
  /// Bouncy, bright, in C major at 100 beats per minute.
  static Song Meadow();
  /// Calm and echoing, in A minor at 84 beats per minute.
  static Song Dusk();

  int sampleRate_;
};

}  // namespace tandem
