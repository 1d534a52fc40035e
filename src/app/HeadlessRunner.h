#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/InputScript.h"
#include "app/LevelSession.h"
#include "app/VideoScript.h"
#include "platform/PreferenceStore.h"
#include "platform/Seconds.h"

namespace tandem {

namespace platform {
class AnalyticsClient;
}
struct GameContent;

/// Plays one level without a window on the deterministic clock (frames of exactly
/// 1/60 s), feeding an input script, until the level is won, lost or time runs out.
class HeadlessRunner {
 public:
  struct Options {
    int level = 1;
    std::optional<InputScript> script;
    /// Lines for the scripted video provider, timed like the script.
    std::optional<VideoScript> videoScript;
    /// Script seconds after the level build before the run gives up; 60. Script time is
    /// game time plus the real time a video held the game clock still.
    platform::Seconds limit{60.0};
    std::uint64_t seed = 1;
    /// Null: an in-memory store.
    std::unique_ptr<platform::PreferenceStore> prefs;
    /// One line per event of note; null for none.
    std::ostream* log = nullptr;
    /// CSV row per physics step; null for none.
    std::ostream* trace = nullptr;
    /// Where analytics go; null: recorded in memory. Must outlive the run.
    platform::AnalyticsClient* analytics = nullptr;
  };
  struct Result {
    LevelSession::Outcome outcome = LevelSession::Outcome::Playing;  // Playing: timed out
    platform::Seconds at{};
    /// "script line N: ..." when the script could not be played as written.
    std::string failure;
  };

  /// Frame time of a headless run, seconds; exactly 1/60.
  static constexpr platform::Seconds kFrameTime{1.0 / 60.0};

  static Result Run(const GameContent& content, Options options);
  /// Game seconds as every run reports them: two decimals, e.g. "4.00".
  static std::string FormatSeconds(platform::Seconds t);
  /// "result: won level N at T s" and the like.
  static std::string Describe(const Result& result, int level);
};

}  // namespace tandem
