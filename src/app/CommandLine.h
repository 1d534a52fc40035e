#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tandem {

/// What the player or a script asked for on the command line.
struct CommandLine {
  enum class Mode {
    Play, Headless, CheckLevels, VerifySolutions, FindShortcuts, TraceMap, Timeline, KindTables, Version, Help
  };

  Mode mode = Mode::Play;
  std::optional<int> level;            // --level N (1-based)
  std::optional<std::string> script;   // --script FILE
  double seconds = 60.0;               // --seconds S: a run's time limit
  bool secondsGiven = false;           // a whole-game run's limit is the script's unless asked
  std::optional<std::string> prefs;    // --prefs PATH
  std::uint64_t seed = 1;              // --seed K
  bool seedGiven = false;              // a window run draws its own seed unless asked
  std::optional<std::string> trace;    // --trace FILE
  std::vector<std::string> files;      // --check-levels FILE...
  int width = 1280;                    // --size WxH
  int height = 720;
  bool fullscreen = false;             // --fullscreen
  std::optional<std::string> font;     // --font PATH
  std::optional<std::string> screenshot;  // --screenshot FILE
  double screenshotAt = 0.0;           // --at S (game seconds after the level build)
  std::optional<std::string> reportLayout;  // --report-layout FILE (with --screenshot)
  std::optional<std::string> screenshotWithoutText;  // --screenshot-without-text FILE (with --screenshot)
  std::optional<std::string> levelsDir;     // --levels DIR (default: the installed levels)
  std::optional<std::string> solutionsDir;  // --solutions DIR
  double jitter = 0.0;                 // --jitter S: verify with inputs moved up to ±S seconds
  int runs = 1;                        // --runs K: verify each solution K times
  double late = 0.0;                   // --late S: verify with every input S seconds later
  std::vector<int> shortcutLevels;     // --find-shortcuts [LEVEL...] (none: every level)
  std::optional<int> jobs;             // -j N, --jobs N: processes for the runs (default: the cores)
  std::optional<int> budget;           // --budget N: shortcut scripts per family per level
  std::vector<std::string> families;   // --families LIST: shortcut families to play (default: all)
  bool firstWin = false;               // --first-win: each shortcut family stops at its first win
  std::optional<std::string> out;           // --out FILE (--trace-map, --timeline), DIR (--find-shortcuts)
  bool analytics = true;               // --no-analytics turns the local analytics log off
  std::optional<int> speed;                // --speed P: the assist speed the run starts at
  std::optional<int> textSize;             // --text-size P: the text size it starts at
  std::optional<double> breakSeconds;      // --break-seconds S: length of a sponsor break
  std::optional<double> breakLoadSeconds;  // --break-load S: time a sponsor break takes to load
  std::optional<std::string> frameStats;   // --frame-stats FILE: a window run's CSV row per frame
  std::optional<std::string> cacheDir;     // --cache DIR: where pictures and sounds are kept between runs
  bool noCache = false;                    // --no-cache: make them anew, keep nothing
  std::optional<std::string> replay;       // --replay FILE: play a recorded run again
  bool recordReplays = true;               // --no-replays: keep no replay of this run
  bool watch = false;                      // --watch: reload the --level's map when it changes
  bool followFocus = false;                // --follow-focus: a script pauses without the focus too

  /// Parses argv; on a mistake returns nullopt and sets `error` to a message for a person.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  /// The help: every option, from the table Parse reads them by.
  static const std::string& Usage();
  /// The seed of a window run: --seed K, or 1 for a script or a screenshot, which must
  /// repeat exactly; else a new one each start, so that chance differs between a player's starts.
  [[nodiscard]] std::uint64_t WindowSeed() const;
};

}  // namespace tandem
