/*
 * Looks after replay files and the state a replay starts from. FileName and IsReplayName share one
 * prefix and extension, and Prune deletes only names that IsReplayName accepts. Create and Read
 * open the files and hand failures back as text for the caller to show. ReplayStart turns a
 * recorded header back into settings, where an absent line means a default or a deleted key, and
 * FrameTrack deals out the recorded frame lengths.
 */
#include "app/scripts/Replays.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/scene/FrameTicks.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/PrintableText.h"
#include "progress/GameplayVariables.h"

namespace tandem {
namespace {

constexpr std::string_view kPrefix = "replay-";
constexpr std::string_view kExtension = ".txt";

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::filesystem::path ReplayFolder::Beside(const std::filesystem::path& prefsFile) {
  return prefsFile.parent_path() / "replays";
}

std::string ReplayFolder::FileName(std::string_view localTime, long pid) {
  return std::string(kPrefix) + std::string(localTime) + "-" + std::to_string(pid) + std::string(kExtension);
}

bool ReplayFolder::IsReplayName(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return false;
  // The prefix ends in '-' and the extension starts with '.', so the two cannot overlap and the
  // length cannot go below zero. More than 16 characters means the 15 of the time, a dash and at
  // least one for the process.
  const std::string_view middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
  // "YYYYmmdd-HHMMSS-PID"
  return middle.size() > 16 && std::all_of(middle.begin(), middle.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

void ReplayFolder::Prune(const std::filesystem::path& folder, int kept, std::uintmax_t maxBytes,
                         const std::filesystem::path& keep) {
  struct Entry {
    std::filesystem::path path;
    std::uintmax_t size;
  };
  std::vector<Entry> replays;
  std::error_code error;
  // A missing folder sets the error at once and nothing is pruned. Trouble with a single entry
  // does not end the walk, since increment resets the error before it is tested.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!IsReplayName(name) || it->symlink_status(error).type() != std::filesystem::file_type::regular) continue;
    const auto size = it->file_size(error);
    replays.push_back({it->path(), error ? 0 : size});
  }
  // Newest first: names sort as the runs started. The newest that fit stay, and the one
  // being written always does.
  std::sort(replays.begin(), replays.end(), [](const Entry& a, const Entry& b) { return a.path.filename() > b.path.filename(); });
  const auto isCurrent = [&keep](const Entry& entry) { return !keep.empty() && entry.path.filename() == keep.filename(); };
  // The current file is counted before the rest, wherever it sorts: with `kept` at 20 it leaves 19
  // places.
  int count = 0;
  std::uintmax_t bytes = 0;
  for (const Entry& entry : replays)
    if (isCurrent(entry)) {
      ++count;
      bytes += entry.size;
    }
  bool full = false;
  for (const Entry& entry : replays) {
    if (isCurrent(entry)) continue;
    // Once one replay does not fit, all older ones go too. With a limit of 5 MB and sizes of 3,
    // 2.5 and 1 MB, newest first, the second would make 5.5 and is removed, and so is the third,
    // although 3 + 1 would fit.
    full = full || count >= kept || bytes + entry.size > maxBytes;
    if (full) {
      std::filesystem::remove(entry.path, error);
      continue;
    }
    ++count;
    bytes += entry.size;
  }
}

bool ReplayFiles::Read(const std::filesystem::path& path, std::string& text, std::string& error) {
  const std::string name = platform::Printable(path.string());
  // Without blocking, so that a FIFO cannot hang the open; the type is checked on what
  // was opened.
  const FileCloser file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat info {};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
    error = "cannot read " + name + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "cannot read " + name + ": it is not a regular file";
    return false;
  }
  const std::string tooLarge = "cannot read " + name + ": it is larger than a replay may be (" +
                               std::to_string(ReplayFolder::kMaxBytes / 1'000'000) + " MB)";
  if (static_cast<std::uintmax_t>(info.st_size) > ReplayFolder::kMaxBytes) {
    error = tooLarge;
    return false;
  }
  // Cleared only here: the failures above leave `text` as it was, later ones leave what had been
  // read.
  text.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "cannot read " + name + ": " + std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Tested again because the file may grow after fstat, as one still being recorded does.
    // Exactly kMaxBytes is accepted.
    if (text.size() > ReplayFolder::kMaxBytes) {
      error = tooLarge;
      return false;
    }
  }
  return true;
}

int ReplayFiles::Create(const std::filesystem::path& path, std::string& error) {
  std::error_code made;
  // Its error is not looked at: a folder that could not be made shows as a failed open below.
  std::filesystem::create_directories(path.parent_path(), made);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) error = "cannot write the replay " + platform::Printable(path.string()) + ": " + std::strerror(errno);
  return fd;
}

void ReplayStart::ApplyPrefs(const InputScript& replay, platform::PreferenceStore& prefs) {
  // Goes by the known keys, not by the replay's lines: a line for another key has no effect, and
  // the first of two for one key counts.
  for (const std::string_view key : GameplayVariables::all) {
    const auto recorded = std::find_if(replay.Prefs().begin(), replay.Prefs().end(),
                                       [key](const InputScript::Pref& pref) { return pref.key == key; });
    if (recorded == replay.Prefs().end()) {
      prefs.DeleteKey(key);
    } else if (const int* number = std::get_if<int>(&recorded->value)) {
      prefs.SetInt(key, *number);
    } else {
      prefs.SetString(key, std::get<std::string>(recorded->value));
    }
  }
}

platform::SponsorBreakProvider::Settings ReplayStart::BreakSettings(const InputScript::Replay& replay) {
  platform::SponsorBreakProvider::Settings settings;
  if (replay.breakLength) settings.length = *replay.breakLength;
  if (replay.breakLoad) settings.loadTime = *replay.breakLoad;
  return settings;
}

std::string ReplayStart::VersionNote(const InputScript::Replay& replay, std::string_view file,
                                     std::string_view version) {
  if (replay.version == version) return "";
  const std::string recordedBy = replay.version.empty() ? "an unnamed version" : "tandem " + platform::Printable(replay.version);
  return platform::Printable(file) + " was recorded by " + recordedBy + " and this is tandem " + std::string(version) +
         ": it plays, but may not play out as it did";
}

// Keeps its own copy of the runs, so the script they came from need not outlive it.
FrameTrack::FrameTrack(const std::vector<InputScript::FrameRun>& runs, platform::Seconds after)
    : runs_(runs), after_(after) {}

platform::Seconds FrameTrack::Peek() const {
  return Done() ? after_ : platform::FrameTicks::ToSeconds(runs_[run_].ticks);
}

// Runs of 16*2 and 17*1 give 16, 16, 17 and then after_ from there on. A run with a count below 1
// still gives one frame, as the count is compared after the frame is taken.
platform::Seconds FrameTrack::Next() {
  const platform::Seconds next = Peek();
  if (!Done() && ++usedOfRun_ >= runs_[run_].count) {
    ++run_;
    usedOfRun_ = 0;
  }
  return next;
}

}  // namespace tandem
