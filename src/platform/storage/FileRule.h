#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tandem::platform {

/// What a file is to the game. Each kind has its own size limit and its own name in
/// messages; docs/reliability.md tables them.
enum class FileKind : std::uint8_t {
  Level,           ///< a Tiled map (read)
  Script,          ///< an input script or one it includes (read)
  RemoteConfig,    ///< remote-config.json (read)
  Preferences,     ///< the preferences file and SQLite's files beside it (opened by SQLite)
  Analytics,       ///< analytics.jsonl (appended)
  CacheEntry,      ///< one entry of the content cache (read and written)
  Art,             ///< an SVG picture (read)
  Font,            ///< a TrueType font (read)
  BuildNote,       ///< source-tree.txt beside the program (read)
  Trace,           ///< --trace, --timeline .csv, --frame-stats (written)
  Image,           ///< --screenshot, --timeline .png (written)
  Report,          ///< --report-layout, --trace-map (written)
};

/// The one way the game opens a file. A path is looked at before it is opened, and
/// anything but a regular file (a FIFO, a device, a socket, a folder) is refused without
/// being opened; the open itself never blocks (O_NONBLOCK), and what was opened is
/// checked again, so a name swapped in between is refused too. Reads stop at the kind's
/// size. Nothing here takes a lock. Every message names the path, in printable text, and
/// what is wrong.
class FileRule {
 public:
  struct Limit {
    FileKind kind;
    /// As messages name it: "the remote settings file".
    std::string_view name;
    /// Largest file of this kind read or written, bytes: a read stops there with a
    /// problem, a write past it fails.
    std::uint64_t maxBytes;
  };
  static constexpr std::uint64_t kMiB = 1024 * 1024;
  /// Every kind, in the order of FileKind.
  static constexpr std::array<Limit, 12> kLimits{{
      {FileKind::Level, "level file", 16 * kMiB},
      {FileKind::Script, "input script", 1 * kMiB},
      {FileKind::RemoteConfig, "remote settings file", 64 * 1024},
      {FileKind::Preferences, "preferences file", 64 * kMiB},
      {FileKind::Analytics, "analytics log", 2 * kMiB},
      {FileKind::CacheEntry, "cache entry", 256 * kMiB + 64},
      {FileKind::Art, "picture", 4 * kMiB},
      {FileKind::Font, "font", 64 * kMiB},
      {FileKind::BuildNote, "build note", 64 * 1024},
      {FileKind::Trace, "output file", 1024 * kMiB},
      {FileKind::Image, "image", 1024 * kMiB},
      {FileKind::Report, "output file", 256 * kMiB},
  }};

  [[nodiscard]] static constexpr const Limit& LimitOf(FileKind kind) { return kLimits[static_cast<std::size_t>(kind)]; }
  [[nodiscard]] static constexpr std::uint64_t MaxBytes(FileKind kind) { return LimitOf(kind).maxBytes; }

  /// Why a path could not be used.
  struct Problem {
    enum class What { Missing, NotRegular, NotFolder, TooLarge, SystemError };
    What what = What::SystemError;
    /// "it is a FIFO, not a regular file", "No such file or directory", ...
    std::string reason;
    /// "cannot open the input script /tmp/a.txt: it is a FIFO, not a regular file"
    std::string message;
  };

  struct ReadResult {
    std::optional<std::string> bytes;
    Problem problem;  ///< when there are no bytes
  };
  /// The whole file, at most MaxBytes(kind) long.
  [[nodiscard]] static ReadResult Read(const std::filesystem::path& path, FileKind kind);
  /// Its first `count` bytes (fewer when it is shorter); the same checks as Read, but a
  /// file past the kind's size is no problem.
  [[nodiscard]] static ReadResult ReadHead(const std::filesystem::path& path, FileKind kind, std::size_t count);

  /// Nullopt when `path` is absent or a regular file within the kind's size: fit to hand
  /// to a library that opens it itself (SQLite). Otherwise why not.
  [[nodiscard]] static std::optional<Problem> CheckAbsentOrRegular(const std::filesystem::path& path, FileKind kind);
  /// Nullopt when `path` is a folder, or absent (the caller may make it); otherwise why not.
  [[nodiscard]] static std::optional<Problem> CheckFolder(const std::filesystem::path& path, std::string_view name);

  enum class WriteMode { Replace, Append };

 private:
  /// Only FileRule makes an Output.
  struct Key {
    explicit Key() = default;
  };

 public:
  /// A regular file opened for writing (made when absent). Writes go straight to the file
  /// through a small buffer; `Flush` or the destructor pushes the rest.
  class Output : public std::ostream {
   public:
    class Buffer;
    Output(Key, std::unique_ptr<Buffer> buffer, std::uint64_t sizeAtOpen);
    ~Output() override;
    Output(Output&&) = delete;
    /// Its size when it was opened, bytes (for an appended file).
    [[nodiscard]] std::uint64_t SizeAtOpen() const { return sizeAtOpen_; }
    /// Writes out what the buffer holds; false when the file refused it or grew past
    /// the kind's size.
    bool Finish();
    /// The last byte the file held when it was opened, if it held any.
    [[nodiscard]] std::optional<char> LastByteAtOpen() const;

   private:
    std::unique_ptr<Buffer> buffer_;
    std::uint64_t sizeAtOpen_;
  };
  struct WriteResult {
    std::unique_ptr<Output> file;
    Problem problem;  ///< when there is no file
  };
  [[nodiscard]] static WriteResult Write(const std::filesystem::path& path, FileKind kind, WriteMode mode);

  /// "a FIFO", "a folder", "a character device", ... for a file type from stat.
  [[nodiscard]] static std::string_view TypeName(unsigned mode);
};

}  // namespace tandem::platform
