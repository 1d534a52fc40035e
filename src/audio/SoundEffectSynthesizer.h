#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "audio/PcmClip.h"

namespace tandem {

/// Makes the game's sound effects from code: mono clips as loud as the music
/// (kClipLoudness), each starting and ending in silence.
class SoundEffectSynthesizer {
 public:
  /// Milliseconds of fade at the start and at the end of an effect, against clicks.
  static constexpr double kFadeInMs = 2.0;
  static constexpr double kFadeOutMs = 5.0;

  explicit SoundEffectSynthesizer(int sampleRate = PcmClip::kDefaultSampleRate);

  /// The effect of that name (see clip_names::kEffects); nothing for another name.
  [[nodiscard]] std::optional<PcmClip> Synthesize(std::string_view name) const;

 private:
  [[nodiscard]] std::vector<float> Jump() const;
  [[nodiscard]] std::vector<float> Land() const;
  [[nodiscard]] std::vector<float> Die() const;
  [[nodiscard]] std::vector<float> PushDoor() const;
  [[nodiscard]] std::vector<float> OpenDoor() const;
  [[nodiscard]] std::vector<float> WinGame() const;
  [[nodiscard]] std::vector<float> BtnClick() const;
  [[nodiscard]] std::size_t SamplesFor(double seconds) const;
  void AddKnock(std::vector<float>& out, double atSeconds, float level, std::uint64_t seed) const;
  void AddChime(std::vector<float>& out, double atSeconds, double hz, float level) const;

  int sampleRate_;
};

}  // namespace tandem
