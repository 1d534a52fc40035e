/*
 * Produces clips by name, with an optional cache in front of the synthesizers. Make derives the
 * key, tries to read and decode an entry, and otherwise synthesizes the clip and stores its
 * encoding. Encode and Decode must agree on the 20-byte header and the 16-bit samples; a change to
 * one needs the same change in the other. The functions share no state of their own.
 */
#include "audio/ClipCache.h"

#include <bit>
#include <cstring>
#include <string>

#include "audio/MusicSynthesizer.h"
#include "audio/SoundEffectSynthesizer.h"
#include "platform/storage/ContentCache.h"
#include "platform/storage/ContentHash.h"
#include "platform/LittleEndian.h"

namespace tandem {
namespace {

constexpr std::string_view kKind = "clip";
/// Bytes before the samples: rate, channels, loop flag (4 each), sample count (8).
constexpr std::size_t kHeaderBytes = 20;
/// Highest sample rate and channel count an entry may claim.
constexpr std::uint32_t kMaxSampleRate = 384000;
constexpr std::uint32_t kMaxChannels = 8;


}  // namespace

std::optional<PcmClip> ClipCache::Synthesize(std::string_view name, int sampleRate) {
  // Effects are tried first, so a name known to both synthesizers would give the effect.
  if (auto effect = SoundEffectSynthesizer(sampleRate).Synthesize(name)) return effect;
  return MusicSynthesizer(sampleRate).Synthesize(name);
}

// The name is hashed but not stored in the entry, which is why Decode has to be told it.
std::uint64_t ClipCache::KeyOf(std::string_view name, int sampleRate) {
  return platform::ContentHash()
      .Add(kKind)
      .Add(kSynthesisVersion)
      .Add(name)
      .Add(static_cast<std::uint64_t>(sampleRate))
      .Value();
}

std::vector<std::byte> ClipCache::Encode(const PcmClip& clip) {
  std::vector<std::byte> out;
  out.reserve(kHeaderBytes + clip.samples.size() * 2);
  platform::AppendLittleEndian(out, static_cast<std::uint32_t>(clip.sampleRate), 4);
  platform::AppendLittleEndian(out, static_cast<std::uint32_t>(clip.channels), 4);
  platform::AppendLittleEndian(out, clip.loops ? 1 : 0, 4);
  platform::AppendLittleEndian(out, clip.samples.size(), 8);
  // On a little-endian machine the samples in memory already have the stored byte order and are
  // copied in one block; the other branch writes the same bytes one sample at a time.
  if constexpr (std::endian::native == std::endian::little) {
    const auto* samples = reinterpret_cast<const std::byte*>(clip.samples.data());
    out.insert(out.end(), samples, samples + clip.samples.size() * 2);
  } else {
    for (const std::int16_t s : clip.samples) platform::AppendLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  }
  return out;
}

std::optional<PcmClip> ClipCache::Decode(std::string_view name, std::span<const std::byte> bytes) {
  // The header reads below need all 20 bytes, so shorter input is refused first.
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const std::uint64_t rate = platform::ReadLittleEndian(bytes.data(), 4);
  const std::uint64_t channels = platform::ReadLittleEndian(bytes.data() + 4, 4);
  const std::uint64_t loops = platform::ReadLittleEndian(bytes.data() + 8, 4);
  const std::uint64_t count = platform::ReadLittleEndian(bytes.data() + 12, 8);
  // These limits also make the later casts to int lossless.
  if (rate == 0 || rate > kMaxSampleRate || channels == 0 || channels > kMaxChannels || loops > 1) return std::nullopt;
  // The count is compared with the size of the data instead of being doubled, since a huge count
  // could overflow. Four samples need 28 bytes; 29 would also divide down to 4, so an odd
  // remainder is refused separately. The count must also fill whole frames.
  if (count % channels != 0 || count != (bytes.size() - kHeaderBytes) / 2 || (bytes.size() - kHeaderBytes) % 2 != 0)
    return std::nullopt;
  PcmClip clip;
  clip.name = std::string(name);
  clip.sampleRate = static_cast<int>(rate);
  clip.channels = static_cast<int>(channels);
  clip.loops = loops == 1;
  // The count now matches the bytes present, so the allocation is bounded by the input and the
  // copy stays inside it.
  clip.samples.resize(static_cast<std::size_t>(count));
  const std::byte* p = bytes.data() + kHeaderBytes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(clip.samples.data(), p, clip.samples.size() * 2);
  } else {
    for (std::int16_t& s : clip.samples) {
      s = static_cast<std::int16_t>(static_cast<std::uint16_t>(platform::ReadLittleEndian(p, 2)));
      p += 2;
    }
  }
  return clip;
}

std::optional<PcmClip> ClipCache::Make(std::string_view name, int sampleRate, platform::ContentCache* cache) {
  const bool cached = cache != nullptr && cache->Enabled();
  const std::uint64_t key = KeyOf(name, sampleRate);
  if (cached)
    if (const auto entry = cache->Read(kKind, key))
      if (auto clip = Decode(name, *entry); clip && clip->sampleRate == sampleRate) return clip;
  auto clip = Synthesize(name, sampleRate);
  // An unknown name stores nothing, so it goes through the synthesizers again on each call.
  if (clip && cached) cache->Write(kKind, key, Encode(*clip));
  return clip;
}

}  // namespace tandem
