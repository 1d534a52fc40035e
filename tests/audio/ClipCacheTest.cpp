/*
 * Checks how synthesized clips are stored as bytes and served again from a cache folder. The first
 * test covers the encoding alone, including entries that must be refused. The second follows one
 * clip through a miss, a hit and a damaged entry, and the last ties the synthesizers' output to
 * the version number that cached clips are found by.
 */
#include "audio/ClipCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ClipNames.h"
#include "platform/storage/ContentCache.h"
#include "platform/storage/ContentHash.h"
#include "support/TempFolder.h"

namespace tandem {
namespace {

using testing::TempFolder;

// Six samples in two channels make three frames, and they include both ends of the 16-bit range.
PcmClip SmallClip() {
  PcmClip clip;
  clip.name = "small";
  clip.sampleRate = 22050;
  clip.channels = 2;
  clip.loops = true;
  clip.samples = {0, 1, -1, 32767, -32768, 1234};
  return clip;
}

void ExpectSame(const PcmClip& a, const PcmClip& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.sampleRate, b.sampleRate);
  EXPECT_EQ(a.channels, b.channels);
  EXPECT_EQ(a.loops, b.loops);
  EXPECT_TRUE(a.samples == b.samples) << a.name;
}

TEST(ClipCacheEntry, KeepsEveryFieldAndRefusesWhatDoesNotAddUp) {
  const PcmClip clip = SmallClip();
  const std::vector<std::byte> bytes = ClipCache::Encode(clip);
  const auto back = ClipCache::Decode("small", bytes);
  ASSERT_TRUE(back);
  ExpectSame(*back, clip);

  // Each case puts one little-endian 32-bit field in place of the encoded one.
  struct Bad {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  // The offsets follow the header: rate at 0, channels at 4, loop flag at 8 and a 64-bit sample
  // count at 12. Seven samples would need 14 bytes where 12 are present. Writing 1 at offset 16
  // sets the count's upper half, giving 2^32 + 6, whose lower half still looks right.
  for (const Bad& bad : {Bad{"no rate", 0, 0}, Bad{"a rate beyond any card", 0, 10'000'000}, Bad{"no channels", 4, 0},
                         Bad{"four channels for six samples", 4, 4}, Bad{"a loop flag of 2", 8, 2},
                         Bad{"more samples than bytes", 12, 7}, Bad{"a count past 2^32", 16, 1}}) {
    std::vector<std::byte> damaged = bytes;
    // Lowest byte first: 10,000,000 is 0x989680 and is stored as 80 96 98 00.
    for (std::size_t i = 0; i < 4; ++i) damaged[bad.at + i] = static_cast<std::byte>(bad.value >> (8 * i));
    EXPECT_FALSE(ClipCache::Decode("small", damaged)) << bad.what;
  }
  std::vector<std::byte> cut(bytes.begin(), bytes.end() - 1);
  EXPECT_FALSE(ClipCache::Decode("small", cut)) << "half a sample";
  EXPECT_FALSE(ClipCache::Decode("small", std::span(bytes).first(10))) << "half a header";
}

TEST(ClipCache, ASecondRunReadsTheSameSamplesAndADamagedEntryIsMadeAgain) {
  const TempFolder folder;
  const auto name = clip_names::kWinGame;
  const auto synthesized = ClipCache::Synthesize(name, PcmClip::kDefaultSampleRate);
  ASSERT_TRUE(synthesized);
  {
    // This cache object is gone before the next one opens, so the second run has only the folder
    // to read from.
    platform::ContentCache cache(folder.Path());
    const auto first = ClipCache::Make(name, PcmClip::kDefaultSampleRate, &cache);
    ASSERT_TRUE(first);
    ExpectSame(*first, *synthesized);
  }
  platform::ContentCache cache(folder.Path());
  const std::filesystem::path entry = cache.PathOf("clip", ClipCache::KeyOf(name, PcmClip::kDefaultSampleRate));
  ASSERT_TRUE(std::filesystem::exists(entry));
  const auto hit = ClipCache::Make(name, PcmClip::kDefaultSampleRate, &cache);
  ASSERT_TRUE(hit);
  ExpectSame(*hit, *synthesized);

  // A hit really is read: samples planted in a well-formed entry come back as they are.
  PcmClip planted = *synthesized;
  // The clip itself begins close to silence, so 4242 can only have come from the stored entry.
  planted.samples[0] = 4242;
  ASSERT_TRUE(cache.Write("clip", ClipCache::KeyOf(name, PcmClip::kDefaultSampleRate), ClipCache::Encode(planted)));
  EXPECT_EQ(ClipCache::Make(name, PcmClip::kDefaultSampleRate, &cache)->samples[0], 4242);

  std::string bytes = testing::ReadBytes(entry);
  bytes.resize(bytes.size() / 2);
  testing::WriteBytes(entry, bytes);
  // Half an entry has to count as a miss. The comparison is with the synthesized clip, so the
  // planted sample must be gone too.
  const auto remade = ClipCache::Make(name, PcmClip::kDefaultSampleRate, &cache);
  ASSERT_TRUE(remade);
  ExpectSame(*remade, *synthesized);
  EXPECT_GT(testing::ReadBytes(entry).size(), bytes.size()) << "the entry was stored whole again";
  EXPECT_FALSE(ClipCache::Make("no such clip", PcmClip::kDefaultSampleRate, &cache));
}

// Cached clips are found by name, rate and kSynthesisVersion only, so a run after a change
// to a synthesizer would play the old samples unless the version changes with it. When
// this fails: raise ClipCache::kSynthesisVersion and pin the new values here.
TEST(ClipCache, TheSynthesizersMakeWhatTheirVersionPins) {
  // Checked first, so that a raised version stops the test here until both pins are brought up to
  // date.
  ASSERT_EQ(ClipCache::kSynthesisVersion, 2u);
  platform::ContentHash all;
  for (const auto names : {std::span<const std::string_view>(clip_names::kEffects),
                           std::span<const std::string_view>(clip_names::kMusic)})
    for (const std::string_view name : names) {
      const auto clip = ClipCache::Synthesize(name, PcmClip::kDefaultSampleRate);
      ASSERT_TRUE(clip) << name;
      // Names and samples go into the hash, but rate, channel count and loop flag do not. The
      // samples are hashed as they lie in memory, so the pinned value depends on the machine's
      // byte order.
      all.Add(name).Add(std::as_bytes(std::span(clip->samples)));
    }
  EXPECT_EQ(all.Value(), 0xde95e334276b4ec3ULL) << std::hex << all.Value();
}

}  // namespace
}  // namespace tandem
