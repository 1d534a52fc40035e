#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/scripts/InputScript.h"
#include "app/runners/LevelSession.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/Seconds.h"

namespace tandem {

struct GameContent;

namespace platform {
class AnalyticsClient;
class Runtime;
}

/// Plays one level without a window on the deterministic clock (frames of exactly
/// 1/60 s), feeding an input script, until the level is won, lost or time runs out.
class HeadlessRunner {
 public:
  struct Options {
    int level = 1;
    std::optional<InputScript> script;
    /// Game seconds after the level build before the run gives up; 60.
    platform::Seconds limit{60.0};
    std::uint64_t seed = 1;
    /// Null: an in-memory store.
    std::unique_ptr<platform::PreferenceStore> prefs;
    /// One line per event of note; null for none.
    std::ostream* log = nullptr;
    /// CSV row per physics step; null for none.
    std::ostream* trace = nullptr;
    /// Called after every physics step with the game time since the build; may be empty.
    std::function<void(platform::Seconds)> onStep;
    /// Called with every event of note as it is noticed; may be empty.
    std::function<void(const LevelSession::Note&)> onNote;
    /// Where analytics go; null: recorded in memory. Must outlive the run.
    platform::AnalyticsClient* analytics = nullptr;
    /// The assist speed the run starts at, percent, as if chosen on the Options page;
    /// none: the script's `speed` line, else the store's.
    std::optional<int> speed;
    /// End as soon as the outcome is settled (the opening push, or a death) rather than when
    /// its panel opens a second later; `at` is then that moment. Searches over many scripts
    /// save the second.
    bool endWhenDecided = false;
  };
  struct Result {
    LevelSession::Outcome outcome = LevelSession::Outcome::Playing;  // Playing: timed out
    platform::Seconds at{};
    /// Why progress written during the run is not in the file at its end, if it is not.
    std::optional<std::string> unsaved;
  };

  /// A whole-game run: the game from its first frame, driven by a whole-game script.
  struct GameOptions {
    InputScript script;
    /// Game seconds from the first frame before the run gives up; none: the script's
    /// time limit (InputScript::GameLimit).
    std::optional<platform::Seconds> limit;
    std::uint64_t seed = 1;
    /// Null: a fresh in-memory store, as on a first run.
    std::unique_ptr<platform::PreferenceStore> prefs;
    std::ostream* log = nullptr;
    /// CSV row per physics step while a level is built, times from the first frame; null for none.
    std::ostream* trace = nullptr;
    /// Called once the script is over, before the game is torn down; tests look in here.
    std::function<void(platform::Runtime&)> atEnd;
    /// Where analytics go; null: recorded in memory. Must outlive the run.
    platform::AnalyticsClient* analytics = nullptr;
    /// As Options::speed.
    std::optional<int> speed;
  };
  struct GameResult {
    bool passed = false;
    /// "script line N: ..." when the script failed, or the time limit.
    std::string failure;
    platform::Seconds at{};
    /// Why progress written during the run is not in the file at its end, if it is not.
    std::optional<std::string> unsaved;
  };

  /// Frame time of a headless run, seconds; exactly 1/60.
  static constexpr platform::Seconds kFrameTime{1.0 / 60.0};

  static Result Run(const GameContent& content, Options options);
  static GameResult RunGame(const GameContent& content, GameOptions options);
  /// Game seconds as every run reports them: two decimals, e.g. "4.00".
  static std::string FormatSeconds(platform::Seconds t);
  /// "result: won level N at T s" and the like.
  static std::string Describe(const Result& result, int level);
};

}  // namespace tandem
