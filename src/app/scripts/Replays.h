#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/scripts/InputScript.h"
#include "platform/Seconds.h"
#include "platform/services/SponsorBreakProvider.h"

namespace tandem {

namespace platform {
class PreferenceStore;
}

/// Where a player's runs are kept to be played again: `replays/` beside the preference
/// file, the newest few, within a size budget.
class ReplayFolder {
 public:
  /// Replays kept; 20.
  static constexpr int kKept = 20;
  /// Bytes all replays together may take, and so one alone at most; 5 MB.
  static constexpr std::uintmax_t kMaxBytes = 5'000'000;

  /// The folder beside `prefsFile`.
  [[nodiscard]] static std::filesystem::path Beside(const std::filesystem::path& prefsFile);
  /// The name of a replay started at `localTime` ("YYYYmmdd-HHMMSS") by process `pid`:
  /// names sort as the runs started.
  [[nodiscard]] static std::string FileName(std::string_view localTime, long pid);
  /// Whether `name` is one FileName makes: nothing else in the folder is ever removed.
  [[nodiscard]] static bool IsReplayName(std::string_view name);
  /// Removes the oldest replays of `folder` until at most `kept` are left and they take at
  /// most `maxBytes`; `keep` (the replay being written) is never removed. Symbolic links
  /// and other entries that are not regular files are left alone.
  static void Prune(const std::filesystem::path& folder, int kept, std::uintmax_t maxBytes,
                    const std::filesystem::path& keep = {});
};

/// How replay files are opened: a regular file only, never a blocking open, at most
/// ReplayFolder::kMaxBytes, with messages that name the path. The one place to point at
/// the game's shared rule for opening files.
class ReplayFiles {
 public:
  /// Reads the replay (or any script) at `path`; false with a message in `error`.
  static bool Read(const std::filesystem::path& path, std::string& text, std::string& error);
  /// Creates `path` for appending (never over an existing file or through a link); the
  /// descriptor, or -1 with a message in `error`.
  [[nodiscard]] static int Create(const std::filesystem::path& path, std::string& error);
};

/// Starting a replay where the recorded run started.
class ReplayStart {
 public:
  /// Gives `prefs` the replay's preferences; every key the recorded run did not have is
  /// removed, so a replay onto an existing file starts as the recorded run did.
  static void ApplyPrefs(const InputScript& replay, platform::PreferenceStore& prefs);
  /// The sponsor breaks of the recorded run.
  [[nodiscard]] static platform::SponsorBreakProvider::Settings BreakSettings(const InputScript::Replay& replay);
  /// What a person is told when `replay` was recorded by another version than `version`
  /// (it plays anyway); empty when the versions are the same.
  [[nodiscard]] static std::string VersionNote(const InputScript::Replay& replay, std::string_view file,
                                               std::string_view version);
};

/// A script's frame lengths ("frames" lines) one frame at a time, then `after` for
/// every frame past them.
class FrameTrack {
 public:
  FrameTrack(const std::vector<InputScript::FrameRun>& runs, platform::Seconds after);

  /// The length of the next frame.
  [[nodiscard]] platform::Seconds Peek() const;
  /// The length of the next frame, which is then the one after it.
  platform::Seconds Next();
  /// Every listed frame has been handed out (at once, for a script that lists none).
  [[nodiscard]] bool Done() const { return run_ >= runs_.size(); }

 private:
  std::vector<InputScript::FrameRun> runs_;
  platform::Seconds after_;
  std::size_t run_ = 0;
  std::int64_t usedOfRun_ = 0;
};

}  // namespace tandem
