/*
 * Stores byte payloads as one file per kind and key, and checks each file before giving its
 * payload back. Write builds a header, puts header and payload in a temporary file and renames it
 * into place; Read repeats the header checks and treats a mismatch as a miss. The first failure to
 * write sets an atomic flag that turns off reads as well as writes. Opening a cache also cleans
 * its folder, recognising its own files by the exact shape of the names PathOf produces, so the
 * naming and the recognising code must change together.
 */
#include "platform/storage/ContentCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/storage/ContentHash.h"
#include "platform/storage/FileRule.h"
#include "platform/LittleEndian.h"
#include "platform/PrintableText.h"

namespace tandem::platform {
namespace {

// Without this, Write could store an entry that the file rule then refuses to read back.
static_assert(FileRule::MaxBytes(FileKind::CacheEntry) >= ContentCache::kHeaderBytes + ContentCache::kMaxPayloadBytes,
              "the file rule must let the largest entry through");

constexpr std::array<char, 8> kMagic{'T', 'N', 'D', 'M', 'C', 'A', 'C', 'H'};
/// Temporary files older than this are left over from a run that died mid-write; 1 hour.
constexpr auto kStaleTemporary = std::chrono::hours(1);
constexpr std::string_view kEntrySuffix = ".bin";
constexpr std::string_view kTemporaryMark = ".tmp.";

// An unset, empty or relative value is rejected, so the cache never lands relative to the current
// directory.
bool IsUsableFolder(const char* value) { return value != nullptr && std::filesystem::path(value).is_absolute(); }

/// Header: magic (8), format version (4), zero (4), key (8), payload length (8), payload hash (8).
std::array<std::byte, ContentCache::kHeaderBytes> MakeHeader(std::uint64_t key, std::span<const std::byte> payload) {
  std::array<std::byte, ContentCache::kHeaderBytes> header{};
  std::memcpy(header.data(), kMagic.data(), kMagic.size());
  // Bytes 12 to 15 are left zero by the initialiser, and Read insists on that. Fixed little-endian
  // fields keep the layout independent of the machine.
  WriteLittleEndian(header.data() + 8, ContentCache::kFormatVersion, 4);
  WriteLittleEndian(header.data() + 16, key, 8);
  WriteLittleEndian(header.data() + 24, payload.size(), 8);
  WriteLittleEndian(header.data() + 32, ContentHash::Of(payload), 8);
  return header;
}

// Kinds hold no '-', '.' or '/', so a kind cannot leave the folder or blur the split between kind
// and key.
bool ValidKind(std::string_view kind) {
  return !kind.empty() &&
         std::all_of(kind.begin(), kind.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

/// True for a name PathOf makes: kind, '-', 16 hex digits, ".bin". The folder may be one a
/// person named, so nothing else in it is ever removed.
bool IsEntryName(std::string_view name) {
  if (!name.ends_with(kEntrySuffix)) return false;
  name.remove_suffix(kEntrySuffix.size());
  // For "art-00000000000000ff.bin", 20 characters remain without the suffix and the dash is at 3,
  // leaving 20 - 3 - 1 = 16 digits.
  const std::size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || name.size() - dash - 1 != 16 || !ValidKind(name.substr(0, dash))) return false;
  const std::string_view digits = name.substr(dash + 1);
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

ContentCache::ContentCache(std::filesystem::path folder, Warn warn, std::uint64_t maxFolderBytes)
    : folder_(std::move(folder)), warn_(std::move(warn)) {
  Trim(maxFolderBytes);
}

std::optional<std::filesystem::path> ContentCache::DefaultFolder() {
  return DefaultFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::optional<std::filesystem::path> ContentCache::DefaultFolder(const char* xdgCacheHome, const char* home) {
  if (IsUsableFolder(xdgCacheHome)) return std::filesystem::path(xdgCacheHome) / "tandem";
  if (IsUsableFolder(home)) return std::filesystem::path(home) / ".cache" / "tandem";
  return std::nullopt;
}

std::filesystem::path ContentCache::PathOf(std::string_view kind, std::uint64_t key) const {
  assert(ValidKind(kind));
  char name[48];
  // Zero-padded lower-case hex, as IsEntryName requires: key 255 becomes "-00000000000000ff".
  std::snprintf(name, sizeof name, "-%016llx", static_cast<unsigned long long>(key));
  return folder_ / (std::string(kind) + name + std::string(kEntrySuffix));
}

std::optional<std::vector<std::byte>> ContentCache::Read(std::string_view kind, std::uint64_t key) const {
  if (!Enabled()) return std::nullopt;
  // Whole, by the file rule: an entry is never larger than the header and the largest payload.
  const auto read = FileRule::Read(PathOf(kind, key), FileKind::CacheEntry);
  // A file shorter than the header stops here, which keeps the copy below in bounds and the later
  // size subtraction from wrapping.
  if (!read.bytes || read.bytes->size() < kHeaderBytes) return std::nullopt;
  const auto* bytes = reinterpret_cast<const std::byte*>(read.bytes->data());
  std::array<std::byte, kHeaderBytes> header{};
  std::memcpy(header.data(), bytes, header.size());
  if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) return std::nullopt;
  if (ReadLittleEndian(header.data() + 8, 4) != kFormatVersion || ReadLittleEndian(header.data() + 12, 4) != 0) return std::nullopt;
  // Catches an entry that was renamed or copied to another key's name. The kind is not in the
  // header, so it is not compared.
  if (ReadLittleEndian(header.data() + 16, 8) != key) return std::nullopt;
  const std::uint64_t length = ReadLittleEndian(header.data() + 24, 8);
  // Exactly that long: a longer file is not the entry its header describes.
  if (length > kMaxPayloadBytes || length != read.bytes->size() - kHeaderBytes) return std::nullopt;
  std::vector<std::byte> payload(bytes + kHeaderBytes, bytes + read.bytes->size());
  if (ContentHash::Of(payload) != ReadLittleEndian(header.data() + 32, 8)) return std::nullopt;
  return payload;
}

bool ContentCache::Write(std::string_view kind, std::uint64_t key, std::span<const std::byte> payload) {
  if (!Enabled()) return false;
  // An oversized payload is refused without calling Fail, so the cache stays on for other entries.
  if (payload.size() > kMaxPayloadBytes) return false;
  if (const auto problem = FileRule::CheckFolder(folder_, "cache folder")) {
    Fail(problem->message + "; working without a cache");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    Fail("cannot make the cache folder " + Printable(folder_.string()) + " (" + ec.message() +
         "); working without a cache");
    return false;
  }
  const std::filesystem::path target = PathOf(kind, key);
  // The process and a counter keep two writers (threads, or two games) off each other's file.
  const std::filesystem::path temporary =
      target.string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(writes_++);
  {
    const auto opened = FileRule::Write(temporary, FileKind::CacheEntry, FileRule::WriteMode::Replace);
    const auto header = MakeHeader(key, payload);
    if (opened.file) {
      opened.file->write(reinterpret_cast<const char*>(header.data()), header.size());
      opened.file->write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    }
    // Finish must succeed before the rename below; otherwise an incomplete file could replace a
    // good entry.
    if (!opened.file || !opened.file->Finish()) {
      std::filesystem::remove(temporary, ec);
      Fail("cannot write to the cache folder " + Printable(folder_.string()) + "; working without a cache");
      return false;
    }
  }
  // Both paths are in the same folder, so the rename replaces an older entry in one step.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    Fail("cannot write to the cache folder " + Printable(folder_.string()) + "; working without a cache");
    return false;
  }
  return true;
}

void ContentCache::Fail(const std::string& message) {
  // The exchange lets exactly one thread through, even when several writes fail together, so the
  // message appears once.
  if (failed_.exchange(true)) return;
  if (warn_)
    warn_(message);
  else
    std::cerr << "warning: " << message << '\n';
}

void ContentCache::Trim(std::uint64_t maxBytes) const {
  if (folder_.empty()) return;
  struct Entry {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
    std::uintmax_t size;
  };
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  // A folder that does not exist yet sets `ec`, and the loop is skipped with nothing to trim.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    const std::string name = it->path().filename().string();
    const auto written = it->last_write_time(entryError);
    if (entryError) continue;
    if (const std::size_t mark = name.find(kTemporaryMark); mark != std::string::npos) {
      // The part before the mark must itself be an entry name, as in
      // "art-00000000000000ff.bin.tmp.123.0". Younger temporaries stay, since another running game
      // may still be writing them.
      if (IsEntryName(std::string_view(name).substr(0, mark)) && now - written > kStaleTemporary)
        std::filesystem::remove(it->path(), entryError);
      // Temporaries do not count towards the total.
      continue;
    }
    if (!IsEntryName(name)) continue;
    const std::uintmax_t size = it->file_size(entryError);
    if (entryError) continue;
    entries.push_back({it->path(), written, size});
    total += size;
  }
  if (total <= maxBytes) return;
  // Age is the time of writing, so an entry that is read often is still removed once it is among
  // the oldest.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
  // Down to three quarters, so that the next runs do not trim again at once.
  for (const Entry& entry : entries) {
    // For a limit of 512 MiB removal stops at 384 MiB. Dividing first keeps a very large limit
    // from overflowing.
    if (total <= maxBytes / 4 * 3) break;
    std::error_code removeError;
    // Only a removal that succeeded lowers the total, so a file that cannot be deleted makes the
    // loop go on to the next oldest.
    if (std::filesystem::remove(entry.path, removeError)) total -= entry.size;
  }
}

}  // namespace tandem::platform
