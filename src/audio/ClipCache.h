#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "audio/PcmClip.h"

namespace tandem {

namespace platform {
class ContentCache;
}

/// Makes a clip by name, or reads back the one an earlier run made: synthesizing the
/// music takes far longer than reading its samples. The key is the clip's name, its
/// sample rate and kSynthesisVersion, so the synthesizers' output must change only
/// together with that version (a test pins what each version makes).
class ClipCache {
 public:
  /// Raise whenever the synthesizers make different samples for the same name and rate.
  static constexpr std::uint64_t kSynthesisVersion = 2;

  /// The effect or music track of that name (see clip_names), from `cache` when it holds a
  /// sound entry for it, else synthesized and stored there. Nothing for an unknown name.
  /// `cache` may be null. Safe to call from several threads at once.
  [[nodiscard]] static std::optional<PcmClip> Make(std::string_view name, int sampleRate,
                                                   platform::ContentCache* cache);
  /// Synthesized, without any cache.
  [[nodiscard]] static std::optional<PcmClip> Synthesize(std::string_view name, int sampleRate);

  [[nodiscard]] static std::uint64_t KeyOf(std::string_view name, int sampleRate);
  /// Rate, channels, loop flag, sample count, then the samples, little-endian.
  [[nodiscard]] static std::vector<std::byte> Encode(const PcmClip& clip);
  /// The clip `bytes` describe, named `name`; nothing when they do not describe one exactly.
  [[nodiscard]] static std::optional<PcmClip> Decode(std::string_view name, std::span<const std::byte> bytes);
};

}  // namespace tandem
