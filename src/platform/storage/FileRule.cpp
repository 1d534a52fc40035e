/*
 * Opens regular files under a size limit per kind and turns failures to open or read them into a
 * Problem with a readable message. Reads and writes both go through OpenRegular, which looks at
 * the path, opens it and looks again at the descriptor. A Descriptor owns the open file until
 * Write hands it to an Output's Buffer, which then counts the room left and closes the file at the
 * end. Output is buffered, so a write error may surface only at a flush; call Finish before
 * destroying the Output to learn the outcome.
 */
#include "platform/storage/FileRule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <utility>
#include <vector>

#include "platform/PrintableText.h"

namespace tandem::platform {
namespace {

/// "16 MiB", "64 KiB" or "300 bytes".
std::string SizeText(std::uint64_t bytes) {
  // A larger unit is used only when it divides evenly: 256 MiB + 64 prints as "268435520 bytes",
  // not as a rounded figure.
  if (bytes >= FileRule::kMiB && bytes % FileRule::kMiB == 0) return std::to_string(bytes / FileRule::kMiB) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileRule::Problem MakeProblem(FileRule::Problem::What what, const std::filesystem::path& path, FileKind kind,
                              std::string reason) {
  FileRule::Problem problem;
  problem.what = what;
  // The message has to be built before `reason` is moved into the problem below.
  problem.message =
      "cannot open the " + std::string(FileRule::LimitOf(kind).name) + " " + Printable(path.string()) + ": " + reason;
  problem.reason = std::move(reason);
  return problem;
}

FileRule::Problem SystemProblem(const std::filesystem::path& path, FileKind kind, int error) {
  return MakeProblem(error == ENOENT ? FileRule::Problem::What::Missing : FileRule::Problem::What::SystemError, path,
                     kind, std::strerror(error));
}

std::string NotRegularReason(unsigned mode) {
  return "it is " + std::string(FileRule::TypeName(mode)) + ", not a regular file";
}

FileRule::Problem TooLarge(const std::filesystem::path& path, FileKind kind) {
  return MakeProblem(FileRule::Problem::What::TooLarge, path, kind,
                     "it is larger than " + SizeText(FileRule::MaxBytes(kind)));
}

/// Closes the descriptor unless it is handed on.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    // A negative value means nothing is owned, either because the open failed or because Release
    // gave the descriptor away.
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      // Release leaves -1 in `other`, so a temporary assigned from does not close the descriptor
      // just taken over.
      fd_ = other.Release();
    }
    return *this;
  }
  [[nodiscard]] int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

/// Looks at the path without opening it, so that no device is ever opened; nullopt when
/// it is absent or a regular file.
std::optional<FileRule::Problem> LookBeforeOpening(const std::filesystem::path& path, FileKind kind, bool checkSize) {
  struct stat info {};
  // stat follows symbolic links: a link to a regular file passes, and a dangling link counts as
  // absent.
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT ? std::nullopt : std::optional(SystemProblem(path, kind, errno));
  if (!S_ISREG(info.st_mode))
    return MakeProblem(FileRule::Problem::What::NotRegular, path, kind, NotRegularReason(info.st_mode));
  if (checkSize && static_cast<std::uint64_t>(info.st_size) > FileRule::MaxBytes(kind)) return TooLarge(path, kind);
  return std::nullopt;
}

/// Looks at the path, opens it with `flags` (never blocking) and checks what was opened:
/// nullopt with `fd` and `info` set, or why not. What was opened must still be a regular
/// file: the name may have changed since it was looked at.
std::optional<FileRule::Problem> OpenRegular(const std::filesystem::path& path, FileKind kind, int flags,
                                             bool checkSize, Descriptor& fd, struct stat& info) {
  if (auto problem = LookBeforeOpening(path, kind, checkSize)) return problem;
  // Without O_NONBLOCK, a FIFO put in place after the first look could hang the open. O_CLOEXEC
  // keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal from
  // becoming the controlling one. The mode 0644 matters only when O_CREAT makes the file.
  fd = Descriptor(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
  // A read of an absent file gets past the first look and is reported here, as Missing through
  // ENOENT.
  if (fd.Get() < 0) return SystemProblem(path, kind, errno);
  if (::fstat(fd.Get(), &info) != 0) return SystemProblem(path, kind, errno);
  if (!S_ISREG(info.st_mode))
    return MakeProblem(FileRule::Problem::What::NotRegular, path, kind, NotRegularReason(info.st_mode));
  return std::nullopt;
}

// `limitIsKind` decides what passing `limit` means: a TooLarge problem when true, as for Read, or
// a result cut to `limit` bytes when false, as for ReadHead.
FileRule::ReadResult ReadUpTo(const std::filesystem::path& path, FileKind kind, std::uint64_t limit, bool limitIsKind) {
  FileRule::ReadResult result;
  Descriptor fd(-1);
  struct stat info {};
  if (auto problem = OpenRegular(path, kind, O_RDONLY, limitIsKind, fd, info)) {
    result.problem = std::move(*problem);
    return result;
  }
  // The size may have changed since the path was looked at, so the opened file is measured again
  // before anything is read.
  if (limitIsKind && static_cast<std::uint64_t>(info.st_size) > limit) {
    result.problem = TooLarge(path, kind);
    return result;
  }
  std::string bytes;
  std::vector<char> buffer(1 << 16);
  // One byte past the limit tells a file that grew while it was read from one that fits.
  while (bytes.size() <= limit) {
    // With a limit of 65536 and full reads, the first asks for 65536 bytes and the second for just
    // 1. If that byte arrives, the file is over the limit; if the read returns 0, the file fits
    // exactly.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), limit + 1 - bytes.size()));
    const ssize_t got = ::read(fd.Get(), buffer.data(), want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.problem = MakeProblem(FileRule::Problem::What::SystemError, path, kind, std::strerror(errno));
      return result;
    }
    if (got == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  if (bytes.size() > limit) {
    if (limitIsKind) {
      result.problem = TooLarge(path, kind);
      return result;
    }
    // Drops the extra probe byte: a head of 72 bytes may have read 73.
    bytes.resize(static_cast<std::size_t>(limit));
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace

std::string_view FileRule::TypeName(unsigned mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

FileRule::ReadResult FileRule::Read(const std::filesystem::path& path, FileKind kind) {
  return ReadUpTo(path, kind, MaxBytes(kind), true);
}

FileRule::ReadResult FileRule::ReadHead(const std::filesystem::path& path, FileKind kind, std::size_t count) {
  return ReadUpTo(path, kind, count, false);
}

std::optional<FileRule::Problem> FileRule::CheckAbsentOrRegular(const std::filesystem::path& path, FileKind kind) {
  return LookBeforeOpening(path, kind, true);
}

std::optional<FileRule::Problem> FileRule::CheckFolder(const std::filesystem::path& path, std::string_view name) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    // `what` keeps its default, SystemError.
    Problem problem;
    problem.reason = std::strerror(errno);
    problem.message = "cannot use the " + std::string(name) + " " + Printable(path.string()) + ": " + problem.reason;
    return problem;
  }
  if (S_ISDIR(info.st_mode)) return std::nullopt;
  Problem problem;
  problem.what = Problem::What::NotFolder;
  problem.reason = "it is " + std::string(TypeName(info.st_mode)) + ", not a folder";
  problem.message = "cannot use the " + std::string(name) + " " + Printable(path.string()) + ": " + problem.reason;
  return problem;
}

/// Writes to a descriptor through a buffer of its own, refusing to grow the file past a size.
class FileRule::Output::Buffer : public std::streambuf {
 public:
  // Takes ownership of `fd`; `room` is how many more bytes may be written through it.
  Buffer(int fd, std::uint64_t room) : fd_(fd), room_(room), buffer_(1 << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  ~Buffer() override {
    WriteOut();
    ::close(fd_);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  [[nodiscard]] int Fd() const { return fd_; }
  [[nodiscard]] bool Failed() const { return failed_; }
  bool WriteOut() {
    const char* at = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // Only the pointers are reset; the bytes stay in place for `at` to write out. Resetting before
    // the checks also means that after a failure the pending bytes are dropped and the buffer does
    // not stay full.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (failed_) return false;
    // A batch that does not fit is refused whole: with 100 bytes of room and 150 held, none of the
    // 150 is written. `failed_` is never cleared, so every later flush fails too.
    if (left > room_) {
      failed_ = true;
      return false;
    }
    room_ -= left;
    while (left > 0) {
      // write may take only part of the batch, so the loop advances by what was accepted. A return
      // of 0 counts as failure, or the loop might never end.
      const ssize_t put = ::write(fd_, at, left);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        failed_ = true;
        return false;
      }
      at += put;
      left -= static_cast<std::size_t>(put);
    }
    return true;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!WriteOut()) return traits_type::eof();
    // An eof argument asks only for a flush, and not_eof reports success. Otherwise the emptied
    // buffer has room for `c`.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return WriteOut() ? 0 : -1; }

 private:
  int fd_;
  std::uint64_t room_;
  std::vector<char> buffer_;
  bool failed_ = false;
};

// The base class is initialised before the members, so it takes the raw pointer before the move;
// the Buffer itself stays at the same address.
FileRule::Output::Output(Key /*made by FileRule*/, std::unique_ptr<Buffer> buffer, std::uint64_t sizeAtOpen)
    : std::ostream(buffer.get()), buffer_(std::move(buffer)), sizeAtOpen_(sizeAtOpen) {}

// Defined here because destroying `buffer_` needs the complete Buffer type, which the header only
// declares.
FileRule::Output::~Output() = default;

bool FileRule::Output::Finish() {
  if (!buffer_->WriteOut()) setstate(std::ios::badbit);
  // Also false when an earlier write had already put the stream in a bad state. The file stays
  // open until the Output is destroyed.
  return good();
}

std::optional<char> FileRule::Output::LastByteAtOpen() const {
  if (sizeAtOpen_ == 0) return std::nullopt;
  char last = 0;
  // pread leaves the file position alone and uses the size at opening, so bytes appended since do
  // not shift the place it reads. A replaced file has size 0 here and returned above.
  if (::pread(buffer_->Fd(), &last, 1, static_cast<off_t>(sizeAtOpen_ - 1)) != 1) return std::nullopt;
  return last;
}

FileRule::WriteResult FileRule::Write(const std::filesystem::path& path, FileKind kind, WriteMode mode) {
  WriteResult result;
  // Appending opens for reading too, so that the file's last byte can be looked at.
  const int flags = O_CREAT | (mode == WriteMode::Append ? O_RDWR | O_APPEND : O_WRONLY);
  Descriptor fd(-1);
  struct stat info {};
  // Size is not checked here: Replace is about to empty the file, and Append gets its limit
  // through the room computed below.
  if (auto problem = OpenRegular(path, kind, flags, false, fd, info)) {
    result.problem = std::move(*problem);
    return result;
  }
  // Only now, on what was checked to be a regular file, is anything emptied.
  if (mode == WriteMode::Replace && ::ftruncate(fd.Get(), 0) != 0) {
    result.problem = SystemProblem(path, kind, errno);
    return result;
  }
  const std::uint64_t size = mode == WriteMode::Append ? static_cast<std::uint64_t>(info.st_size) : 0;
  const std::uint64_t max = MaxBytes(kind);
  // An analytics log of 1.5 MiB under its 2 MiB limit leaves 0.5 MiB of room. A file at or past
  // the limit gets 0, which also keeps the unsigned subtraction from wrapping; it still opens, but
  // flushing any new byte fails.
  auto buffer = std::make_unique<Output::Buffer>(fd.Release(), size < max ? max - size : 0);
  result.file = std::make_unique<Output>(Key{}, std::move(buffer), size);
  return result;
}

}  // namespace tandem::platform
