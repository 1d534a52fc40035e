#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tandem {

/// What the player or a script asked for on the command line.
struct CommandLine {
  enum class Mode { Play, Headless, CheckLevels, VerifySolutions, TraceMap, Timeline, KindTables, Version, Help };

  Mode mode = Mode::Play;
  std::optional<int> level;            // --level N (1-based)
  std::optional<std::string> script;   // --script FILE
  double seconds = 60.0;               // --seconds S: a run's time limit
  bool secondsGiven = false;           // a whole-game run's limit is the script's unless asked
  std::optional<std::string> prefs;    // --prefs PATH
  std::uint64_t seed = 1;              // --seed K
  std::optional<std::string> trace;    // --trace FILE
  std::vector<std::string> files;      // --check-levels FILE...
  int width = 1280;                    // --size WxH
  int height = 720;
  bool fullscreen = false;             // --fullscreen
  std::optional<std::string> font;     // --font PATH
  std::optional<std::string> screenshot;  // --screenshot FILE
  double screenshotAt = 0.0;           // --at S (game seconds after the level build)
  std::optional<std::string> reportLayout;  // --report-layout FILE (with --screenshot)
  std::optional<std::string> levelsDir;     // --levels DIR (default: the installed levels)
  std::optional<std::string> solutionsDir;  // --solutions DIR
  double jitter = 0.0;                 // --jitter S: verify with inputs moved up to ±S seconds
  int runs = 1;                        // --runs K: verify each solution K times
  std::optional<std::string> out;           // --out FILE (--trace-map, --timeline)
  bool analytics = true;               // --no-analytics turns the local analytics log off
  std::optional<double> breakSeconds;      // --break-seconds S: length of a sponsor break
  std::optional<double> breakLoadSeconds;  // --break-load S: time a sponsor break takes to load
  std::optional<std::string> frameStats;   // --frame-stats FILE: a window run's CSV row per frame
  std::optional<std::string> cacheDir;     // --cache DIR: where pictures and sounds are kept between runs
  bool noCache = false;                    // --no-cache: make them anew, keep nothing

  /// Parses argv; on a mistake returns nullopt and sets `error` to a message for a person.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace tandem
