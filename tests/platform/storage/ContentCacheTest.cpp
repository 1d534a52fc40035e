/*
 * Exercises the content hash and the folder cache against real files in a temporary folder.
 * Entries go in through one cache object and come back through the same one or a later one, so the
 * folder is the only state that passes between them. The damage cases edit the raw file that
 * PathOf points to, which ties them to the file layout as well as to the interface. The rest
 * covers a folder that cannot be used, writers racing on one entry, and trimming under a small
 * limit.
 */
#include "platform/storage/ContentCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/ContentHash.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Copies the characters, without a terminating NUL, into a vector that owns them, so the result
// may outlive the text and compares directly with what Read returns.
std::vector<std::byte> Bytes(std::string_view text) {
  const auto span = std::as_bytes(std::span(text));
  return {span.begin(), span.end()};
}

TEST(ContentHash, IsTheKnownFunctionAndKeepsPiecesApart) {
  // Published values of the algorithm, so that a slip in the mixing cannot go unseen.
  EXPECT_EQ(ContentHash::Of(""), 0xEF46DB3751D8E999ULL);
  EXPECT_EQ(ContentHash::Of("abc"), 0x44BC2CF5AD770999ULL);
  const std::string longText(1000, 'x');
  // 1000 against 999 equal letters: the two texts differ in length alone, and that must be enough
  // to change the value.
  EXPECT_NE(ContentHash::Of(longText), ContentHash::Of(longText.substr(1)));
  // The same letters split as ab+c and a+bc must hash apart; otherwise two keys built from
  // different fields would meet whenever a letter moved across the border.
  EXPECT_NE(ContentHash().Add("ab").Add("c").Value(), ContentHash().Add("a").Add("bc").Value());
  EXPECT_EQ(ContentHash().Add("ab").Add(7).Value(), ContentHash().Add("ab").Add(7).Value());
}

TEST(ContentCacheFolder, FollowsTheUsersCacheHome) {
  EXPECT_EQ(ContentCache::DefaultFolder("/x/cache", "/home/p"), std::filesystem::path("/x/cache/tandem"));
  EXPECT_EQ(ContentCache::DefaultFolder(nullptr, "/home/p"), std::filesystem::path("/home/p/.cache/tandem"));
  // A relative cache home counts as unset, so the home folder decides, just as for the null
  // pointer above.
  EXPECT_EQ(ContentCache::DefaultFolder("relative", "/home/p"), std::filesystem::path("/home/p/.cache/tandem"));
  EXPECT_EQ(ContentCache::DefaultFolder("", "relative"), std::nullopt) << "no usable folder: no cache at all";
}

TEST(ContentCache, KeepsEntriesAcrossRunsByKindAndKey) {
  const TempFolder folder;
  {
    // The scope ends this cache before the folder is opened again, so the later reads can only be
    // served from the files.
    ContentCache cache(folder.Path() / "cache");
    EXPECT_EQ(cache.Read("art", 1), std::nullopt);
    ASSERT_TRUE(cache.Write("art", 1, Bytes("pixels")));
    // Same key under another kind: both entries must live side by side, since kind and key
    // together name an entry.
    ASSERT_TRUE(cache.Write("clip", 1, Bytes("samples")));
  }
  const ContentCache later(folder.Path() / "cache");
  EXPECT_EQ(later.Read("art", 1), Bytes("pixels"));
  EXPECT_EQ(later.Read("clip", 1), Bytes("samples"));
  EXPECT_EQ(later.Read("art", 2), std::nullopt);
  // A cache without a folder is a valid object: it says it is off, and reads are plain misses.
  const ContentCache none;
  EXPECT_FALSE(none.Enabled());
  EXPECT_EQ(none.Read("art", 1), std::nullopt);
}

// One way to spoil an entry file. `apply` edits the bytes in place; `otherEntry` holds the intact
// file of key 6, which only the last case uses.
struct Damage {
  const char* what;
  std::function<void(std::string&, const std::string& otherEntry)> apply;
};

class DamagedEntry : public ::testing::TestWithParam<Damage> {};

// A cache file is outside input: whatever is in it, a bad one reads as a miss and the
// next write puts a good one in its place.
TEST_P(DamagedEntry, ReadsAsAMissAndIsReplacedByTheNextWrite) {
  const TempFolder folder;
  ContentCache cache(folder.Path());
  ASSERT_TRUE(cache.Write("art", 5, Bytes("the pixels of a picture")));
  ASSERT_TRUE(cache.Write("art", 6, Bytes("another picture")));
  std::string bytes = ReadBytes(cache.PathOf("art", 5));
  GetParam().apply(bytes, ReadBytes(cache.PathOf("art", 6)));
  WriteBytes(cache.PathOf("art", 5), bytes);

  EXPECT_EQ(cache.Read("art", 5), std::nullopt) << GetParam().what;
  // The spoiled file is still in place when this write runs, so an existing bad entry must not
  // block its own replacement.
  ASSERT_TRUE(cache.Write("art", 5, Bytes("the pixels of a picture")));
  EXPECT_EQ(cache.Read("art", 5), Bytes("the pixels of a picture"));
}

// Dropping the last byte changes the length, while flipping a bit in it keeps the length, so the
// latter can only be noticed from the content. The offsets 0, 8 and 31 follow the entry's header
// and have to move along with its layout.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedEntry,
    ::testing::Values(Damage{"empty", [](std::string& b, const std::string&) { b.clear(); }},
                      Damage{"header cut short", [](std::string& b, const std::string&) { b.resize(20); }},
                      Damage{"payload cut short", [](std::string& b, const std::string&) { b.pop_back(); }},
                      Damage{"bytes after the payload", [](std::string& b, const std::string&) { b += '!'; }},
                      Damage{"a flipped payload bit", [](std::string& b, const std::string&) { b.back() ^= 1; }},
                      Damage{"another program's magic", [](std::string& b, const std::string&) { b[0] = 'X'; }},
                      Damage{"a later format", [](std::string& b, const std::string&) { b[8] = 99; }},
                      Damage{"a length beyond the limit", [](std::string& b, const std::string&) { b[31] = 0x7f; }},
                      Damage{"another key's entry under this name",
                             [](std::string& b, const std::string& other) { b = other; }}),
    [](const ::testing::TestParamInfo<Damage>& param) {
      // GoogleTest takes only letters, digits and underscores here, so "a later format" becomes
      // a_later_format. Labels must still differ after the replacement, as duplicate test names
      // are rejected.
      std::string name = param.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(ContentCache, AFolderThatCannotBeWrittenMeansNoCacheAndOneWarning) {
  const TempFolder folder;
  // A regular file stands where the parent folder should be, so making the cache folder fails even
  // for root, whom permission bits would not stop.
  WriteBytes(folder.Path() / "file", "not a folder");
  std::vector<std::string> warnings;
  ContentCache cache(folder.Path() / "file" / "cache", [&](std::string_view m) { warnings.emplace_back(m); });
  EXPECT_FALSE(cache.Write("art", 1, Bytes("a")));
  // A second failure on purpose: the warning count below must stay at one.
  EXPECT_FALSE(cache.Write("art", 2, Bytes("b")));
  EXPECT_EQ(cache.Read("art", 1), std::nullopt);
  EXPECT_FALSE(cache.Enabled());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find((folder.Path() / "file" / "cache").string()), std::string::npos) << warnings[0];
}

// Sounds are stored from worker threads, and two games may share a cache: writers of one
// entry must never mix their bytes, and a reader sees a whole entry or none.
TEST(ContentCache, WritersOfOneEntryAtOnceLeaveOneWholeEntry) {
  const TempFolder folder;
  ContentCache cache(folder.Path());
  std::vector<std::vector<std::byte>> payloads;
  // Each payload is 200,000 copies of one letter, 'a' to 'f', so a mix of two writers equals none
  // of the six.
  for (int i = 0; i < 6; ++i) payloads.push_back(Bytes(std::string(200'000, static_cast<char>('a' + i))));
  std::atomic<int> torn{0};
  {
    // The threads hold references into `payloads`, so it must be complete before they start.
    // Leaving the scope joins them, and the checks below see the final state.
    std::vector<std::jthread> threads;
    for (const auto& payload : payloads)
      threads.emplace_back([&cache, &payload, &payloads, &torn] {
        for (int round = 0; round < 5; ++round) {
          EXPECT_TRUE(cache.Write("clip", 9, payload));
          const auto read = cache.Read("clip", 9);
          // A miss is not counted here; only content that matches no payload is.
          if (read && std::ranges::find(payloads, *read) == payloads.end()) ++torn;
        }
      });
  }
  EXPECT_EQ(torn.load(), 0);
  const auto last = cache.Read("clip", 9);
  ASSERT_TRUE(last);
  EXPECT_NE(std::ranges::find(payloads, *last), payloads.end());
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(ContentCache, TrimsItsOldestEntriesButNothingElseInTheFolder) {
  const TempFolder folder;
  const std::string kilobyte(1024, 'k');
  {
    ContentCache cache(folder.Path());
    // Key 1 is dated nine hours back and key 8 two hours, so age order equals key order.
    for (std::uint64_t key = 1; key <= 8; ++key) {
      ASSERT_TRUE(cache.Write("art", key, Bytes(kilobyte)));
      // Oldest first, whatever the file system's time resolution.
      std::filesystem::last_write_time(cache.PathOf("art", key),
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(10 - key));
    }
  }
  // Far larger than the 6 KiB limit used below: if it counted towards the size, even the newest
  // entry would have to go.
  WriteBytes(folder.Path() / "notes.bin", std::string(64 * 1024, 'n'));
  WriteBytes(folder.Path() / "art-12.bin", "a name of ours only at a glance");

  // An entry is a header plus 1024 bytes, so six of them already exceed 6 * 1024 and at most five
  // can stay: keys 1 to 3 must go. Keys 4 to 7 are not checked, which leaves room for trimming
  // further than the limit asks.
  const ContentCache trimmed(folder.Path(), {}, 6 * 1024);
  EXPECT_EQ(trimmed.Read("art", 1), std::nullopt);
  EXPECT_EQ(trimmed.Read("art", 2), std::nullopt);
  EXPECT_EQ(trimmed.Read("art", 3), std::nullopt);
  EXPECT_EQ(trimmed.Read("art", 8), Bytes(kilobyte));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "notes.bin"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "art-12.bin"));
}

}  // namespace
}  // namespace tandem::platform
