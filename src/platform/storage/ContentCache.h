#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tandem::platform {

/// Results worth keeping between runs (rasterized pictures, synthesized sounds), one file
/// per entry in a folder of the user's cache, named by kind and key. The key is a
/// ContentHash of everything the result depends on, so a changed source or setting simply
/// misses. Every file is untrusted: it must carry our magic, format version, its own key,
/// its exact length and the hash of its bytes, or it is ignored (and the result made
/// anew). Entries are written to a temporary file and renamed, so a reader never sees half
/// of one. A folder that cannot be made or written turns the cache off with one warning;
/// the game then simply computes everything. Safe to use from several threads.
class ContentCache {
 public:
  using Warn = std::function<void(std::string_view)>;

  /// Layout of the header and the entries; raise it whenever either changes.
  static constexpr std::uint32_t kFormatVersion = 1;
  /// Bytes before the payload: magic, version, key, length, payload hash.
  static constexpr std::size_t kHeaderBytes = 40;
  /// Largest payload read back, bytes; a larger file is foreign; 256 MiB.
  static constexpr std::uint64_t kMaxPayloadBytes = 256ull << 20;
  /// Size of the folder's entries above which the oldest are removed when a cache opens,
  /// bytes (sizes animate and windows resize, so pictures pile up); 512 MiB.
  static constexpr std::uint64_t kDefaultMaxFolderBytes = 512ull << 20;

  /// A cache that keeps nothing: every read misses, every write is dropped.
  ContentCache() = default;
  /// Entries in `folder`, made when first written. `warn` gets the one message about a
  /// folder that cannot be used (standard error when empty); it may be called from any
  /// thread that writes. Opening trims the folder's entries to `maxFolderBytes`; nothing
  /// else in the folder is ever touched.
  explicit ContentCache(std::filesystem::path folder, Warn warn = {},
                        std::uint64_t maxFolderBytes = kDefaultMaxFolderBytes);
  ContentCache(const ContentCache&) = delete;
  ContentCache& operator=(const ContentCache&) = delete;

  /// `$XDG_CACHE_HOME/tandem`, else `$HOME/.cache/tandem`; none when neither is an
  /// absolute path.
  [[nodiscard]] static std::optional<std::filesystem::path> DefaultFolder();
  /// The same choice from given variable values; null means unset.
  [[nodiscard]] static std::optional<std::filesystem::path> DefaultFolder(const char* xdgCacheHome, const char* home);

  /// False for a cache that keeps nothing, or after a write failed.
  [[nodiscard]] bool Enabled() const { return !folder_.empty() && !failed_.load(); }
  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }

  /// The payload stored for (kind, key), or nullopt when there is none or the file is
  /// damaged, truncated or not ours. `kind` is a short lower-case word ("art", "clip").
  [[nodiscard]] std::optional<std::vector<std::byte>> Read(std::string_view kind, std::uint64_t key) const;
  /// Stores `payload` for (kind, key), replacing what was there. False when the cache
  /// keeps nothing or the write failed (the first failure is reported and turns the
  /// cache off for the rest of the run).
  bool Write(std::string_view kind, std::uint64_t key, std::span<const std::byte> payload);

  /// Where (kind, key) is kept.
  [[nodiscard]] std::filesystem::path PathOf(std::string_view kind, std::uint64_t key) const;

 private:
  void Fail(const std::string& message);
  /// Removes the oldest entries while the folder holds more than `maxBytes`, and
  /// temporary files a crashed run left behind.
  void Trim(std::uint64_t maxBytes) const;

  std::filesystem::path folder_;
  Warn warn_;
  std::atomic<bool> failed_{false};
  std::atomic<std::uint64_t> writes_{0};
};

}  // namespace tandem::platform
