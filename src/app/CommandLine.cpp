#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

#include "app/ShortcutFamilies.h"
#include "platform/DecimalText.h"

#include "app/InputScript.h"
#include "progress/PlayerOptions.h"

namespace tandem {
namespace {

bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
  return platform::ParseDecimal(text, out) && std::isfinite(out);
}

}  // namespace

std::uint64_t CommandLine::WindowSeed() const {
  if (seedGiven || script || screenshot) return seed;
  // The system's entropy, with the clock for a system whose random device is a fixed one.
  std::random_device entropy;
  const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return ((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy()) ^ (now * 0x9E3779B97F4A7C15ull);
}

const char* CommandLine::Usage() {
  return "usage: tandem [options]\n"
         "  (no options)                 play in a window\n"
         "  --level N                    start in level N (progress is not saved; see README)\n"
         "  --size WxH, --fullscreen     window size (default 1280x720)\n"
         "  --font PATH                  font file (default: DejaVu Sans via fontconfig)\n"
         "  --script FILE                play an input script (docs/scripts.md); without --level\n"
         "                               it drives the whole game from its first frame\n"
         "  --screenshot FILE --at S     save the frame at S game seconds after the level build\n"
         "                               (the first frame, in a whole-game run)\n"
         "  --report-layout FILE         with --screenshot: write where the door, characters and\n"
         "                               buttons were drawn (screen pixels, JSON)\n"
         "  --headless                   run without a window (needs --level or --script)\n"
         "  --seconds S                  time limit in game seconds (default 60; whole game: 3600,\n"
         "                               or the script's time-limit)\n"
         "  --trace FILE                 headless: CSV row per physics step\n"
         "  --trace-map N --out F.tmj    copy of level N's map with its solution drawn in as a\n"
         "                               layer (the shipped solution, or --script FILE)\n"
         "  --timeline N --out F.png     what level N's obstacles do over --seconds S of its\n"
         "                               solution (or --script FILE); F.csv for a table\n"
         "  --prefs PATH                 preferences file (headless default: in memory)\n"
         "  --seed K                     random seed (default: new each start in a window, 1 otherwise)\n"
         "  --speed P, --text-size P     start with the assist speed 100, 80 or 60 (per cent) or\n"
         "                               the text size 100, 125 or 150, as the Options page sets them\n"
         "  --no-analytics               keep no analytics log (it never leaves this machine)\n"
         "  --break-seconds S            length of a sponsor break that earns a reward (default 5)\n"
         "  --break-load S               time a sponsor break takes to load (default 2)\n"
         "  --frame-stats FILE           window: CSV row per frame (update, physics, draw list,\n"
         "                               present, milliseconds)\n"
         "  --replay FILE                play a recorded run again (the replays are kept in\n"
         "                               replays/ beside the preferences; see README)\n"
         "  --no-replays                 keep no replay of this run\n"
         "  --watch                      with --level N: play the level again each time its map\n"
         "                               file changes (with --script: its script again too)\n"
         "  --cache DIR, --no-cache      keep rasterized art and synthesized sounds in DIR between\n"
         "                               runs, or nowhere (default: ~/.cache/tandem when playing,\n"
         "                               nowhere for a script or a screenshot)\n"
         "  --follow-focus               window: a script or screenshot run pauses without the\n"
         "                               focus, as a player's does\n"
         "  --check-levels [FILE...]     check level files (default: every shipped level)\n"
         "  --verify-solutions           play every level's solution script headless\n"
         "    --jitter S --runs K        ... K times each, every input moved at random by up to S seconds\n"
         "    --late S                   ... with every input S seconds later\n"
         "  --find-shortcuts [N...]      play simple scripts against levels (default: all) and print\n"
         "                               those that win (docs/levels.md)\n"
         "    --budget K                 ... at most K scripts per family per level\n"
         "    --families F,...           ... only these of hold, jumps, random, solution\n"
         "    --out DIR                  ... and write every winning script into DIR\n"
         "    --first-win                ... hold and jumps only until a win the level does not allow\n"
         "  -j N, --jobs N               processes for --verify-solutions and --find-shortcuts\n"
         "                               (default: one per core; the output is the same for any N)\n"
         "  --levels DIR, --solutions DIR  where levels and solutions are read from\n"
         "  --print-kind-tables          print the tables of object kinds for docs/levels.md\n"
         "  --version, --help\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  bool headless = false, check = false, verify = false, jitterGiven = false, traceMap = false, timeline = false;
  bool shortcuts = false, searchGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--version") {
      cl.mode = Mode::Version;
      return cl;
    } else if (arg == "--print-kind-tables") {
      cl.mode = Mode::KindTables;
      return cl;
    } else if (arg == "--help" || arg == "-h") {
      cl.mode = Mode::Help;
      return cl;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--check-levels") {
      check = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.files.push_back(args[++i]);
    } else if (arg == "--verify-solutions") {
      verify = true;
    } else if (arg == "--find-shortcuts") {
      shortcuts = true;
      while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) {
        long long n = 0;
        if (!ParseInt(args[i + 1], n) || n < 1 || n > 100000) {
          error = "--find-shortcuts takes level numbers of 1 or more, not '" + args[i + 1] + "'";
          return std::nullopt;
        }
        cl.shortcutLevels.push_back(static_cast<int>(n));
        ++i;
      }
    } else if (arg == "-j" || arg == "--jobs" || arg == "--budget") {
      const auto* v = value(arg == "--budget" ? "a number of scripts" : "a number of processes");
      long long n = 0;
      if (v == nullptr) return std::nullopt;
      const long long most = arg == "--budget" ? 1000000 : 1024;
      if (!ParseInt(*v, n) || n < 1 || n > most) {
        error = arg + " needs a whole number from 1 to " + std::to_string(most) + ", not '" + *v + "'";
        return std::nullopt;
      }
      (arg == "--budget" ? cl.budget : cl.jobs) = static_cast<int>(n);
      if (arg == "--budget") searchGiven = true;
    } else if (arg == "--families") {
      const auto* v = value("a list such as hold,jumps");
      if (v == nullptr) return std::nullopt;
      cl.families.clear();
      for (std::size_t start = 0; start <= v->size();) {
        const std::size_t comma = std::min(v->find(',', start), v->size());
        const std::string name = v->substr(start, comma - start);
        start = comma + 1;
        if (!ShortcutFamilies::FromName(name)) {
          error = "--families takes hold, jumps, random and solution, separated by commas, not '" + name + "'";
          return std::nullopt;
        }
        cl.families.push_back(name);
      }
      searchGiven = true;
    } else if (arg == "--first-win") {
      cl.firstWin = true;
      searchGiven = true;
    } else if (arg == "--no-analytics") {
      cl.analytics = false;
    } else if (arg == "--no-cache") {
      cl.noCache = true;
    } else if (arg == "--no-replays") {
      cl.recordReplays = false;
    } else if (arg == "--watch") {
      cl.watch = true;
    } else if (arg == "--follow-focus") {
      cl.followFocus = true;
    } else if (arg == "--fullscreen") {
      cl.fullscreen = true;
    } else if (arg == "--level" || arg == "--trace-map" || arg == "--timeline") {
      if (arg == "--trace-map") traceMap = true;
      if (arg == "--timeline") timeline = true;
      const auto* v = value("a level number");
      long long n = 0;
      if (v == nullptr) return std::nullopt;
      if (!ParseInt(*v, n) || n < 1 || n > 100000) {
        error = arg + " needs a level number of 1 or more, not '" + *v + "'";
        return std::nullopt;
      }
      cl.level = static_cast<int>(n);
    } else if (arg == "--seconds" || arg == "--at") {
      const auto* v = value("a number of seconds");
      double s = 0;
      if (v == nullptr) return std::nullopt;
      if (!ParseDouble(*v, s) || s < 0 || s > InputScript::kMaxSeconds) {
        error = arg + " needs a number of seconds, not '" + *v + "'";
        return std::nullopt;
      }
      (arg == "--seconds" ? cl.seconds : cl.screenshotAt) = s;
      if (arg == "--seconds") cl.secondsGiven = true;
    } else if (arg == "--jitter") {
      const auto* v = value("a number of seconds");
      double s = 0;
      if (v == nullptr) return std::nullopt;
      if (!ParseDouble(*v, s) || s < 0 || s > 10) {
        error = "--jitter needs a number of seconds from 0 to 10, not '" + *v + "'";
        return std::nullopt;
      }
      cl.jitter = s;
      jitterGiven = true;
    } else if (arg == "--late") {
      const auto* v = value("a number of seconds");
      double s = 0;
      if (v == nullptr) return std::nullopt;
      if (!ParseDouble(*v, s) || s < 0 || s > 60) {
        error = "--late needs a number of seconds from 0 to 60, not '" + *v + "'";
        return std::nullopt;
      }
      cl.late = s;
      jitterGiven = true;
    } else if (arg == "--runs") {
      const auto* v = value("a number of runs");
      long long n = 0;
      if (v == nullptr) return std::nullopt;
      if (!ParseInt(*v, n) || n < 1 || n > 10000) {
        error = "--runs needs a number of runs from 1 to 10000, not '" + *v + "'";
        return std::nullopt;
      }
      cl.runs = static_cast<int>(n);
      jitterGiven = true;
    } else if (arg == "--break-seconds" || arg == "--break-load") {
      const auto* v = value("a number of seconds");
      double s = 0;
      if (v == nullptr) return std::nullopt;
      if (!ParseDouble(*v, s) || s < 0 || s > 3600) {
        error = arg + " needs a number of seconds from 0 to 3600, not '" + *v + "'";
        return std::nullopt;
      }
      (arg == "--break-seconds" ? cl.breakSeconds : cl.breakLoadSeconds) = s;
    } else if (arg == "--speed" || arg == "--text-size") {
      const bool speed = arg == "--speed";
      const auto* v = value("a percentage");
      long long n = 0;
      if (v == nullptr) return std::nullopt;
      const auto& choices = speed ? PlayerOptions::kAssistSpeeds : PlayerOptions::kTextSizes;
      if (!ParseInt(*v, n) || std::find(choices.begin(), choices.end(), n) == choices.end()) {
        error = arg + (speed ? " needs 100, 80 or 60" : " needs 100, 125 or 150") + ", not '" + *v + "'";
        return std::nullopt;
      }
      (speed ? cl.speed : cl.textSize) = static_cast<int>(n);
    } else if (arg == "--seed") {
      const auto* v = value("a whole number");
      long long n = 0;
      if (v == nullptr) return std::nullopt;
      if (!ParseInt(*v, n) || n < 0) {
        error = "--seed needs a whole number of 0 or more, not '" + *v + "'";
        return std::nullopt;
      }
      cl.seed = static_cast<std::uint64_t>(n);
      cl.seedGiven = true;
    } else if (arg == "--size") {
      const auto* v = value("a size such as 1280x720");
      if (v == nullptr) return std::nullopt;
      const auto x = v->find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) || w < 160 ||
          h < 120 || w > 16384 || h > 16384) {
        error = "--size needs WIDTHxHEIGHT in pixels (at least 160x120), not '" + *v + "'";
        return std::nullopt;
      }
      cl.width = static_cast<int>(w);
      cl.height = static_cast<int>(h);
    } else if (arg == "--script" || arg == "--prefs" || arg == "--trace" || arg == "--font" ||
               arg == "--screenshot" || arg == "--levels" || arg == "--solutions" || arg == "--out" ||
               arg == "--report-layout" || arg == "--frame-stats" || arg == "--cache" || arg == "--replay") {
      const auto* v = value("a path");
      if (v == nullptr) return std::nullopt;
      if (arg == "--script") cl.script = *v;
      if (arg == "--prefs") cl.prefs = *v;
      if (arg == "--trace") cl.trace = *v;
      if (arg == "--font") cl.font = *v;
      if (arg == "--screenshot") cl.screenshot = *v;
      if (arg == "--report-layout") cl.reportLayout = *v;
      if (arg == "--levels") cl.levelsDir = *v;
      if (arg == "--solutions") cl.solutionsDir = *v;
      if (arg == "--out") cl.out = *v;
      if (arg == "--frame-stats") cl.frameStats = *v;
      if (arg == "--cache") cl.cacheDir = *v;
      if (arg == "--replay") cl.replay = *v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (static_cast<int>(headless) + static_cast<int>(check) + static_cast<int>(verify) + static_cast<int>(shortcuts) > 1) {
    error = "--headless, --check-levels, --verify-solutions and --find-shortcuts cannot be combined";
    return std::nullopt;
  }
  if ((traceMap || timeline) && (traceMap + timeline + headless + check + verify + shortcuts > 1)) {
    error = std::string(traceMap ? "--trace-map" : "--timeline") + " is a mode of its own; leave out " +
            (traceMap && timeline ? "--timeline"
             : headless           ? "--headless"
             : check              ? "--check-levels"
             : verify             ? "--verify-solutions"
                                  : "--find-shortcuts");
    return std::nullopt;
  }
  if (check) cl.mode = Mode::CheckLevels;
  if (verify) cl.mode = Mode::VerifySolutions;
  if (shortcuts) cl.mode = Mode::FindShortcuts;
  if (traceMap || timeline) {
    cl.mode = traceMap ? Mode::TraceMap : Mode::Timeline;
    const std::string what = traceMap ? "--trace-map" : "--timeline";
    if (!cl.out) {
      error = what + (traceMap ? " needs --out FILE.tmj" : " needs --out FILE.csv or --out FILE.png");
      return std::nullopt;
    }
    const auto dot = cl.out->rfind('.');
    const std::string ext = dot == std::string::npos ? "" : cl.out->substr(dot);
    if (traceMap ? ext != ".tmj" && ext != ".json" : ext != ".csv" && ext != ".png") {
      error = what + (traceMap ? " writes a Tiled map: --out must end in .tmj or .json, not '"
                               : " writes a chart or a table: --out must end in .png or .csv, not '") +
              *cl.out + "'";
      return std::nullopt;
    }
  } else if (cl.out && !shortcuts) {
    error = "--out works with --trace-map, --timeline or --find-shortcuts only";
    return std::nullopt;
  }
  if (cl.replay && (cl.level || cl.script || cl.mode != Mode::Play)) {
    error = std::string("--replay plays a recorded run from where it started; leave out ") +
            (cl.level ? "--level" : cl.script ? "--script" : "the other mode");
    return std::nullopt;
  }
  if (cl.watch && (!cl.level || headless || cl.mode != Mode::Play)) {
    error = cl.level ? "--watch shows the level in a window; leave out the other mode"
                     : "--watch needs --level N: the level whose map it watches";
    return std::nullopt;
  }
  if (headless) {
    cl.mode = Mode::Headless;
    if (!cl.level && !cl.script && !cl.replay) {
      error = "--headless needs --level N, a whole-game --script FILE or --replay FILE";
      return std::nullopt;
    }
    if (cl.screenshot) {
      error = "--screenshot needs a window; run it without --headless (under xvfb-run without a display)";
      return std::nullopt;
    }
  }
  if (cl.reportLayout && !cl.screenshot) {
    error = "--report-layout describes a screenshot; give --screenshot FILE too";
    return std::nullopt;
  }
  if (jitterGiven && cl.mode != Mode::VerifySolutions) {
    error = "--jitter, --runs and --late work with --verify-solutions only";
    return std::nullopt;
  }
  if (searchGiven && !shortcuts) {
    error = "--budget, --families and --first-win work with --find-shortcuts only";
    return std::nullopt;
  }
  if (cl.jobs && !verify && !shortcuts) {
    error = "-j works with --verify-solutions or --find-shortcuts only";
    return std::nullopt;
  }
  const char* windowless = headless ? "--headless"
                          : check  ? "--check-levels"
                          : verify ? "--verify-solutions"
                          : shortcuts ? "--find-shortcuts"
                          : traceMap ? "--trace-map"
                          : timeline ? "--timeline"
                                     : nullptr;
  if ((cl.frameStats || cl.cacheDir || cl.noCache || cl.followFocus || cl.textSize) && windowless != nullptr) {
    error = std::string(cl.frameStats ? "--frame-stats" : cl.cacheDir ? "--cache" : cl.noCache ? "--no-cache"
                        : cl.textSize ? "--text-size" : "--follow-focus") +
            " works with a window only; leave out " + windowless;
    return std::nullopt;
  }
  if (cl.cacheDir && cl.noCache) {
    error = "--cache and --no-cache cannot be combined";
    return std::nullopt;
  }
  if (cl.trace && cl.mode != Mode::Headless) {
    error = "--trace works with --headless only";
    return std::nullopt;
  }
  return cl;
}

}  // namespace tandem
