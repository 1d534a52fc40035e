#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/scripts/InputScript.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"

namespace tandem {

class LevelDriver;

/// A designer's live edit (--watch): notices when the level's map file changes on disk (a
/// save from Tiled), reads it once it has settled and checks it as --check-levels does.
/// Polls on the wall clock, so it watches while the game is paused too.
class LevelFileWatch {
 public:
  using Clock = std::chrono::steady_clock;
  /// Wall time between looks at the file (a stat, no read); 0.05 s.
  static constexpr Clock::duration kPollInterval = std::chrono::milliseconds(50);

  /// What a settled change gave: the new template when the checker passed it, and the
  /// checker's lines either way ("ok level-01.tmj", warnings, or each problem).
  struct Change {
    std::optional<platform::Prefab> level;
    std::vector<std::string> checked;
    /// When the file was last written, nanoseconds of the system clock since 1970.
    std::int64_t savedAt = 0;
  };

  /// Watches `file`, the map of level `level`, as it is now.
  LevelFileWatch(std::filesystem::path file, int level);

  /// Looks at the file when a poll is due at `now`: a change that has not changed again
  /// for a poll (a save written in parts) is read, once.
  [[nodiscard]] std::optional<Change> Poll(Clock::time_point now);

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }

 private:
  /// What tells one version of the file from the next, without reading it.
  struct Stamp {
    bool exists = false;
    std::int64_t modified = 0;
    std::uintmax_t size = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  [[nodiscard]] Stamp Look() const;

  std::filesystem::path file_;
  int level_;
  Stamp taken_;
  std::optional<Stamp> changed_;
  Clock::time_point nextPoll_{};
};

/// The checker's message over the level while the last save of its map could not be
/// taken in, at the top of the screen: the level that plays is the last good one.
class LevelFileNotice : public platform::Component {
 public:
  using Component::Component;
  void OnGui(platform::ImmediateGui& gui) override;

  /// Shows `lines` (at most kMaxLines of them, the rest counted); none hides the notice.
  void Show(std::vector<std::string> lines) { lines_ = std::move(lines); }
  /// The lines drawn, the first saying which file was not taken in.
  [[nodiscard]] std::vector<std::string> Text() const;

  /// Problem lines shown, the rest counted; 4.
  static constexpr std::size_t kMaxLines = 4;
  /// Text height as a share of the screen height; 0.032.
  static constexpr float kTextHeight = 0.032f;

 private:
  std::vector<std::string> lines_;
};

/// The --watch of a --level run in the window: each good save restarts the level from its
/// new map on the next frame it may be built on (its script, with --script, from the
/// start); a bad one keeps the last good version playing and shows and prints why.
class LevelWatch {
 public:
  LevelWatch(platform::Runtime& runtime, std::filesystem::path file, int level, std::optional<InputScript> script,
             std::ostream& out, std::ostream& err);

  /// After every frame once the level is built; true when it rebuilt the level.
  bool AfterFrame(LevelDriver& level, bool deterministic);

 private:
  void Take(LevelFileWatch::Change change);
  LevelFileNotice& Notice();

  platform::Runtime& runtime_;
  LevelFileWatch watch_;
  int level_;
  std::optional<InputScript> script_;
  std::ostream& out_;
  std::ostream& err_;
  bool rebuildDue_ = false;
  std::int64_t savedAt_ = 0;
};

}  // namespace tandem
