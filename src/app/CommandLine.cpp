/*
 * Turns the program's arguments into a CommandLine, or into one error message. A static table
 * holds each option's spellings, its reader and its help text, so parsing and the help work from
 * the same rows. Parse takes an option, finds its row and lets the row's reader consume what
 * follows into a Seen, which carries the result and notes on what was asked for. After the last
 * argument SettleMode picks the mode, then CheckCompanions refuses options that do not go with it;
 * the second relies on what the first has settled. The version, help and kind-table options end
 * the parse at once and skip both checks.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <string_view>

#include "app/scripts/InputScript.h"
#include "app/tools/ShortcutFamilies.h"
#include "platform/DecimalText.h"
#include "progress/PlayerOptions.h"

namespace tandem {
namespace {

using Mode = CommandLine::Mode;

// True only when the whole text is one decimal integer that fits a long long. from_chars skips no
// spaces and takes no plus sign, so "+5", "5x" and an empty text are refused, while "-5" passes
// and is left to the caller's range. A text such as "12x" still leaves 12 in `out`, so look at the
// result first.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The finiteness test keeps an infinity or a NaN out, whatever ParseDecimal makes of such text.
bool ParseDouble(const std::string& text, double& out) {
  return platform::ParseDecimal(text, out) && std::isfinite(out);
}

/// A number's allowed values, and how much of them its error message tells: an upper end
/// that only keeps a number sane (a level 100000) is not worth telling.
struct Range {
  // This changes the message only: Holds applies both ends in every case.
  enum class Told { Both, Least, Neither };
  double least;
  double most;
  Told told = Told::Both;

  // Both ends belong to the range.
  [[nodiscard]] bool Holds(double value) const { return value >= least && value <= most; }
  /// " from 0 to 10", " of 1 or more" or nothing, to follow what a value is.
  [[nodiscard]] std::string Phrase() const {
    // The cast drops fractions, so a bound that is told should be a whole number, and one that
    // long long can hold. The seed's upper end is 2^63 as a double, which is too large;
    // Told::Least keeps it from being converted here.
    const auto text = [](double bound) { return std::to_string(static_cast<long long>(bound)); };
    switch (told) {
      case Told::Both:
        return " from " + text(least) + " to " + text(most);
      case Told::Least:
        return " of " + text(least) + " or more";
      case Told::Neither:
        break;
    }
    return "";
  }
};

// Shared by every option that takes a level number. The upper end also fits an int, so the casts
// that store a level lose nothing.
constexpr Range kLevelNumbers{1, 100000, Range::Told::Least};

/// What the parse has seen besides the command line itself: the modes asked for and the
/// options that only go with one of them.
struct Seen {
  CommandLine cl;
  // Separate flags rather than one mode, so that SettleMode can count them and name the ones that
  // clash.
  bool headless = false, check = false, verify = false, shortcuts = false, traceMap = false, timeline = false;
  // These two record that an option was given, whatever its value, so one typed with its default
  // value is still refused in the wrong mode.
  bool verifyTuning = false;  // --jitter, --runs, --late
  bool searchTuning = false;  // --budget, --families, --first-win
  /// A mode that ends the parse where it stands (--version, --help).
  std::optional<Mode> atOnce;
};

/// The arguments, read in order: an option, then what it takes.
class Arguments {
 public:
  // Keeps a reference, and hands out pointers into the vector, so the vector must outlive this
  // object and stay unchanged while it is in use.
  explicit Arguments(const std::vector<std::string>& args) : args_(args) {}
  [[nodiscard]] bool More() const { return next_ < args_.size(); }
  /// The next argument, which is an option.
  const std::string& TakeOption() { return *(option_ = &args_[next_++]); }
  /// The value after the option, or nullptr with `error` saying that it needs `what`.
  const std::string* TakeValue(const char* what, std::string& error) {
    // The message names the current option, so TakeOption must have been called before this.
    if (next_ >= args_.size()) {
      error = *option_ + " needs " + what;
      return nullptr;
    }
    // The value is taken whatever it looks like: in "--font --help" the path is "--help", and no
    // help is shown.
    return &args_[next_++];
  }
  /// The next argument if it does not start with `optionPrefix` (a list after its option).
  const std::string* TakeListItem(std::string_view optionPrefix) {
    // An argument with the prefix is left unread, so the loop in Parse meets it as the next
    // option.
    if (next_ >= args_.size() || args_[next_].starts_with(optionPrefix)) return nullptr;
    return &args_[next_++];
  }
  /// The option being read, as it was spelt.
  [[nodiscard]] const std::string& CurrentOption() const { return *option_; }

 private:
  const std::vector<std::string>& args_;
  // Index of the first argument not yet taken; it only moves forward.
  std::size_t next_ = 0;
  // Points into args_, and is null until the first TakeOption.
  const std::string* option_ = nullptr;
};

/// One option: its spellings, how what follows it is read and checked, and its row of
/// the help.
struct Option {
  // Views of string literals; the first one is the spelling that MakeUsage looks for in the row
  // before when this row shows nothing.
  std::vector<std::string_view> names;
  /// Reads what follows the option into `seen`; false, with `error` set, on a mistake.
  std::function<bool(Arguments&, Seen&, std::string& error)> read;
  /// The help's left column; empty for an option that the row before names.
  const char* shown;
  /// The help's text; a newline goes on to the next line of the row.
  const char* help;
};

Option Flag(std::vector<std::string_view> names, void (*set)(Seen&), const char* shown, const char* help) {
  return {std::move(names),
          [set](Arguments&, Seen& seen, std::string&) {
            set(seen);
            // A flag takes nothing after it, so in "--fullscreen 1" the "1" is looked up as an
            // option and refused as unknown.
            return true;
          },
          shown, help};
}

// The member pointer says which field to fill, so one reader serves all path options. Given twice,
// the later path replaces the earlier one. Whether the path exists is not looked at here.
Option Path(std::vector<std::string_view> names, std::optional<std::string> CommandLine::*field, const char* shown,
            const char* help) {
  return {std::move(names),
          [field](Arguments& args, Seen& seen, std::string& error) {
            const std::string* value = args.TakeValue("a path", error);
            if (value != nullptr) seen.cl.*field = *value;
            return value != nullptr;
          },
          shown, help};
}

/// A whole number in `range`: `what` it is when it is missing, `asNumber` what a bad one
/// should have been (the same unless given).
Option Whole(std::vector<std::string_view> names, const char* what, Range range, void (*set)(Seen&, long long),
             const char* shown, const char* help, const char* asNumber = nullptr) {
  // The closure keeps `what` and `asNumber` as bare pointers for as long as the static table
  // lives, so pass string literals.
  return {std::move(names),
          [=](Arguments& args, Seen& seen, std::string& error) {
            const std::string* text = args.TakeValue(what, error);
            if (text == nullptr) return false;
            long long value = 0;
            // The parse comes first because `value` means nothing if it fails. The range is
            // compared as doubles, which is exact up to 2^53; beyond that the value is rounded.
            // The largest long long becomes 2^63, just as the seed's upper end does, and so is
            // still accepted.
            if (!ParseInt(*text, value) || !range.Holds(static_cast<double>(value))) {
              // For "--budget 0" this gives "--budget needs a whole number from 1 to 1000000, not
              // '0'", while a missing value gives "--budget needs a number of scripts". The option
              // is named as it was typed, so "-j" is not reported as "--jobs".
              error = args.CurrentOption() + " needs " + (asNumber != nullptr ? asNumber : what) + range.Phrase() +
                      ", not '" + *text + "'";
              return false;
            }
            set(seen, value);
            return true;
          },
          shown, help};
}

/// A number of seconds in `range`.
Option Seconds(std::vector<std::string_view> names, Range range, void (*set)(Seen&, double), const char* shown,
               const char* help) {
  // Works as Whole does, but takes fractions. "--jitter 11" is told "needs a number of seconds
  // from 0 to 10, not '11'"; a range with Told::Neither leaves out the limits.
  return {std::move(names),
          [=](Arguments& args, Seen& seen, std::string& error) {
            const std::string* text = args.TakeValue("a number of seconds", error);
            if (text == nullptr) return false;
            double value = 0;
            if (!ParseDouble(*text, value) || !range.Holds(value)) {
              error = args.CurrentOption() + " needs a number of seconds" + range.Phrase() + ", not '" + *text + "'";
              return false;
            }
            set(seen, value);
            return true;
          },
          shown, help};
}

// Cuts at the first small "x": "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
// "720x2", which ParseInt refuses.
bool ReadSize(Arguments& args, Seen& seen, std::string& error) {
  const std::string* v = args.TakeValue("a size such as 1280x720", error);
  if (v == nullptr) return false;
  const auto x = v->find('x');
  long long w = 0, h = 0;
  // The npos test has to come first. Without it "800" would pass as 800x800: substr(0, npos) is
  // the whole text, and npos + 1 wraps to 0, which gives the whole text again.
  if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) || w < 160 ||
      h < 120 || w > 16384 || h > 16384) {
    error = "--size needs WIDTHxHEIGHT in pixels (at least 160x120), not '" + *v + "'";
    return false;
  }
  // The limits above, 16384 at most, make both casts to int lossless.
  seen.cl.width = static_cast<int>(w);
  seen.cl.height = static_cast<int>(h);
  return true;
}

/// --speed P and --text-size P: one of the percentages the Options page offers.
bool ReadPercent(Arguments& args, Seen& seen, std::string& error) {
  // Two options share this reader; the spelling picks the list of choices, the message and the
  // field.
  const bool speed = args.CurrentOption() == "--speed";
  const std::string* v = args.TakeValue("a percentage", error);
  if (v == nullptr) return false;
  const auto& choices = speed ? PlayerOptions::kAssistSpeeds : PlayerOptions::kTextSizes;
  long long n = 0;
  if (!ParseInt(*v, n) || std::find(choices.begin(), choices.end(), n) == choices.end()) {
    // The accepted numbers come from PlayerOptions but are spelt out again here, so a change to
    // either list needs a change to this text.
    error = args.CurrentOption() + (speed ? " needs 100, 80 or 60" : " needs 100, 125 or 150") + ", not '" + *v + "'";
    return false;
  }
  (speed ? seen.cl.speed : seen.cl.textSize) = static_cast<int>(n);
  return true;
}

// Each name is checked as it is cut off, and the first unknown one ends the parse. For
// "hold,jumps" the cuts fall at 4 and at 10, the text's length; `start` then becomes 11 and the
// loop ends.
bool ReadFamilies(Arguments& args, Seen& seen, std::string& error) {
  const std::string* v = args.TakeValue("a list such as hold,jumps", error);
  if (v == nullptr) return false;
  // A second --families replaces the first list instead of adding to it.
  seen.cl.families.clear();
  for (std::size_t start = 0; start <= v->size();) {
    // The last name has no comma after it; min turns find's npos into the end of the text. Since
    // the loop also runs with `start` equal to the size, a trailing comma or an empty list yields
    // an empty name, which goes to FromName like any other.
    const std::size_t comma = std::min(v->find(',', start), v->size());
    const std::string name = v->substr(start, comma - start);
    start = comma + 1;
    if (!ShortcutFamilies::FromName(name)) {
      error = "--families takes hold, jumps, random and solution, separated by commas, not '" + name + "'";
      return false;
    }
    seen.cl.families.push_back(name);
  }
  seen.searchTuning = true;
  return true;
}

// Takes arguments up to the next one that starts with two dashes, so a file name may begin with a
// single dash. No file at all is no mistake: the list stays empty. Repeating the option adds to
// the list.
bool ReadLevelFiles(Arguments& args, Seen& seen, std::string&) {
  seen.check = true;
  while (const std::string* file = args.TakeListItem("--")) seen.cl.files.push_back(*file);
  return true;
}

// One dash ends this list, unlike the list of files, so that in "--find-shortcuts 3 5 -j 4" the
// levels are 3 and 5 and -j is read as an option. A negative number therefore ends the list too,
// and is then reported as an unknown option.
bool ReadShortcutLevels(Arguments& args, Seen& seen, std::string& error) {
  seen.shortcuts = true;
  while (const std::string* text = args.TakeListItem("-")) {
    long long n = 0;
    if (!ParseInt(*text, n) || !kLevelNumbers.Holds(static_cast<double>(n))) {
      error = "--find-shortcuts takes level numbers" + kLevelNumbers.Phrase() + ", not '" + *text + "'";
      return false;
    }
    seen.cl.shortcutLevels.push_back(static_cast<int>(n));
  }
  return true;
}

/// Every option, in the order of the help.
const std::vector<Option>& Options() {
  // Built on the first call and never changed, so the pointers that Find returns stay valid. A row
  // with an empty left column must follow the row that names it, with no other shown row between
  // them; MakeUsage asserts this.
  static const std::vector<Option> options = {
      Whole({"--level"}, "a level number", kLevelNumbers,
            [](Seen& s, long long n) { s.cl.level = static_cast<int>(n); },
            "--level N", "start in level N (progress is not saved; see README)"),
      {{"--size"}, ReadSize, "--size WxH, --fullscreen", "window size (default 1280x720)"},
      Flag({"--fullscreen"}, [](Seen& s) { s.cl.fullscreen = true; }, "", ""),
      Path({"--font"}, &CommandLine::font, "--font PATH", "font file (default: DejaVu Sans via fontconfig)"),
      Path({"--script"}, &CommandLine::script, "--script FILE",
           "play an input script (docs/scripts.md); without --level\n"
           "it drives the whole game from its first frame"),
      Path({"--screenshot"}, &CommandLine::screenshot, "--screenshot FILE --at S",
           "save the frame at S game seconds after the level build\n"
           "(the first frame, in a whole-game run)"),
      Seconds({"--at"}, {0, InputScript::kMaxSeconds, Range::Told::Neither},
              [](Seen& s, double t) { s.cl.screenshotAt = t; }, "", ""),
      Path({"--report-layout"}, &CommandLine::reportLayout, "--report-layout FILE",
           "with --screenshot: write where the door, characters and\n"
           "buttons were drawn (screen pixels, JSON)"),
      Path({"--screenshot-without-text"}, &CommandLine::screenshotWithoutText, "--screenshot-without-text FILE",
           "with --screenshot: the same frame without its labels"),
      Flag({"--headless"}, [](Seen& s) { s.headless = true; }, "--headless",
           "run without a window (needs --level or --script)"),
      Seconds({"--seconds"}, {0, InputScript::kMaxSeconds, Range::Told::Neither},
              [](Seen& s, double t) {
                s.cl.seconds = t;
                // The value alone cannot tell a typed "--seconds 60" from the default of 60.
                s.cl.secondsGiven = true;
              }, "--seconds S",
              "time limit in game seconds (default 60; whole game: 3600,\n"
              "or the script's time-limit)"),
      Path({"--trace"}, &CommandLine::trace, "--trace FILE", "headless: CSV row per physics step"),
      Whole({"--trace-map"}, "a level number", kLevelNumbers,
            [](Seen& s, long long n) {
              // --level, --trace-map and --timeline all write this field, so the last of them on
              // the command line decides the level.
              s.cl.level = static_cast<int>(n);
              s.traceMap = true;
            }, "--trace-map N --out F.tmj",
            "copy of level N's map with its solution drawn in as a\n"
            "layer (the shipped solution, or --script FILE)"),
      Whole({"--timeline"}, "a level number", kLevelNumbers,
            [](Seen& s, long long n) {
              s.cl.level = static_cast<int>(n);
              s.timeline = true;
            }, "--timeline N --out F.png",
            "what level N's obstacles do over --seconds S of its\n"
            "solution (or --script FILE); F.csv for a table"),
      Path({"--prefs"}, &CommandLine::prefs, "--prefs PATH", "preferences file (headless default: in memory)"),
      Whole({"--seed"}, "a whole number", {0, static_cast<double>(LLONG_MAX), Range::Told::Least},
            [](Seen& s, long long n) {
              // The range starts at 0, so the cast to unsigned keeps the value.
              s.cl.seed = static_cast<std::uint64_t>(n);
              // Makes WindowSeed return this seed even when it equals the default.
              s.cl.seedGiven = true;
            }, "--seed K", "random seed (default: new each start in a window, 1 otherwise)"),
      {{"--speed"}, ReadPercent, "--speed P, --text-size P",
       "start with the assist speed 100, 80 or 60 (per cent) or\n"
       "the text size 100, 125 or 150, as the Options page sets them"},
      {{"--text-size"}, ReadPercent, "", ""},
      Flag({"--no-analytics"}, [](Seen& s) { s.cl.analytics = false; }, "--no-analytics",
           "keep no analytics log (it never leaves this machine)"),
      Seconds({"--break-seconds"}, {0, 3600}, [](Seen& s, double t) { s.cl.breakSeconds = t; }, "--break-seconds S",
              "length of a sponsor break that earns a reward (default 5)"),
      Seconds({"--break-load"}, {0, 3600}, [](Seen& s, double t) { s.cl.breakLoadSeconds = t; }, "--break-load S",
              "time a sponsor break takes to load (default 2)"),
      Path({"--frame-stats"}, &CommandLine::frameStats, "--frame-stats FILE",
           "window: CSV row per frame (update, physics, draw list,\n"
           "present, milliseconds)"),
      Path({"--replay"}, &CommandLine::replay, "--replay FILE",
           "play a recorded run again (the replays are kept in\n"
           "replays/ beside the preferences; see README)"),
      Flag({"--no-replays"}, [](Seen& s) { s.cl.recordReplays = false; }, "--no-replays", "keep no replay of this run"),
      Flag({"--watch"}, [](Seen& s) { s.cl.watch = true; }, "--watch",
           "with --level N: play the level again each time its map\n"
           "file changes (with --script: its script again too)"),
      Path({"--cache"}, &CommandLine::cacheDir, "--cache DIR, --no-cache",
           "keep rasterized art and synthesized sounds in DIR between\n"
           "runs, or nowhere (default: ~/.cache/tandem when playing,\n"
           "nowhere for a script or a screenshot)"),
      Flag({"--no-cache"}, [](Seen& s) { s.cl.noCache = true; }, "", ""),
      Flag({"--follow-focus"}, [](Seen& s) { s.cl.followFocus = true; }, "--follow-focus",
           "window: a script or screenshot run pauses without the\n"
           "focus, as a player's does"),
      {{"--check-levels"}, ReadLevelFiles, "--check-levels [FILE...]",
       "check level files (default: every shipped level)"},
      Flag({"--verify-solutions"}, [](Seen& s) { s.verify = true; }, "--verify-solutions",
           "play every level's solution script headless"),
      Seconds({"--jitter"}, {0, 10}, [](Seen& s, double t) {
                s.cl.jitter = t;
                s.verifyTuning = true;
              },
              "  --jitter S --runs K", "... K times each, every input moved at random by up to S seconds"),
      Whole({"--runs"}, "a number of runs", {1, 10000},
            [](Seen& s, long long n) {
              s.cl.runs = static_cast<int>(n);
              s.verifyTuning = true;
            }, "", ""),
      Seconds({"--late"}, {0, 60}, [](Seen& s, double t) {
                s.cl.late = t;
                s.verifyTuning = true;
              }, "  --late S",
              "... with every input S seconds later"),
      {{"--find-shortcuts"}, ReadShortcutLevels, "--find-shortcuts [N...]",
       "play simple scripts against levels (default: all) and print\n"
       "those that win (docs/levels.md)"},
      Whole({"--budget"}, "a number of scripts", {1, 1000000},
            [](Seen& s, long long n) {
              s.cl.budget = static_cast<int>(n);
              s.searchTuning = true;
            }, "  --budget K",
            "... at most K scripts per family per level", "a whole number"),
      {{"--families"}, ReadFamilies, "  --families F,...", "... only these of hold, jumps, random, solution"},
      Path({"--out"}, &CommandLine::out, "  --out DIR", "... and write every winning script into DIR"),
      Flag({"--first-win"}, [](Seen& s) {
             s.cl.firstWin = true;
             s.searchTuning = true;
           }, "  --first-win",
           "... hold and jumps only until a win the level does not allow"),
      Whole({"-j", "--jobs"}, "a number of processes", {1, 1024},
            [](Seen& s, long long n) { s.cl.jobs = static_cast<int>(n); }, "-j N, --jobs N",
            "processes for --verify-solutions and --find-shortcuts\n"
            "(default: one per core; the output is the same for any N)",
            "a whole number"),
      Path({"--levels"}, &CommandLine::levelsDir, "--levels DIR, --solutions DIR",
           "where levels and solutions are read from"),
      Path({"--solutions"}, &CommandLine::solutionsDir, "", ""),
      Flag({"--print-kind-tables"}, [](Seen& s) { s.atOnce = Mode::KindTables; }, "--print-kind-tables",
           "print the tables of object kinds for docs/levels.md"),
      Flag({"--version"}, [](Seen& s) { s.atOnce = Mode::Version; }, "--version, --help", ""),
      Flag({"--help", "-h"}, [](Seen& s) { s.atOnce = Mode::Help; }, "", ""),
  };
  return options;
}

// Spellings must match exactly: there are no shortened names and no "--level=3" form. Returns
// nullptr for a name that no row has.
const Option* Find(std::string_view name) {
  for (const Option& option : Options())
    for (const std::string_view spelling : option.names)
      if (spelling == name) return &option;
  return nullptr;
}

std::string MakeUsage() {
  // The help's text column; a longer left column pushes its first line over.
  constexpr std::size_t kTextColumn = 31;
  // The spaces in this literal bring its text to column 31, so they must change along with
  // kTextColumn.
  std::string usage = "usage: tandem [options]\n  (no options)                 play in a window\n";
  // The last left column that was printed. It is empty until a row is shown, so a hidden row
  // cannot come first.
  std::string_view lastShown;
  for (const Option& option : Options()) {
    // `shown` must be a string, if an empty one, and never null, since its first character is read
    // here.
    if (*option.shown == '\0') {
      // Shown on the row before: that row must name it.
      assert(lastShown.find(option.names.front()) != std::string_view::npos && "an option missing from the help");
      continue;
    }
    lastShown = option.shown;
    std::string row = std::string("  ") + option.shown;
    std::string_view help = option.help;
    // The loop below adds a row together with its first line of help, so without this branch a row
    // with no help would be left out.
    if (help.empty()) {
      usage += row + '\n';
      continue;
    }
    // "--level N" makes a row of 11 characters, so 20 spaces bring its help to column 31.
    // "--screenshot-without-text FILE" makes one of 32, which is past the column, so its help
    // starts after two spaces, at 34. Later lines of the same row go back to 31.
    row += row.size() + 2 <= kTextColumn ? std::string(kTextColumn - row.size(), ' ') : std::string(2, ' ');
    for (bool first = true; !help.empty(); first = false) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      usage += (first ? row : std::string(kTextColumn, ' ')) + std::string(help.substr(0, end)) + '\n';
      // The last line has no newline, so end + 1 would be one past the size, and remove_prefix
      // must not be given more than the view holds.
      help.remove_prefix(std::min(end + 1, help.size()));
    }
  }
  return usage;
}

/// The mode the options ask for, and the output the designer tools need: false with
/// `error` set when they do not go together.
bool SettleMode(Seen& seen, std::string& error) {
  CommandLine& cl = seen.cl;
  const bool traceMap = seen.traceMap, timeline = seen.timeline;
  // Each flag adds 0 or 1, which makes this the number of modes asked for. The two designer tools
  // are counted apart because they have a message of their own.
  const int modes = seen.headless + seen.check + seen.verify + seen.shortcuts;
  if (modes > 1) {
    error = "--headless, --check-levels, --verify-solutions and --find-shortcuts cannot be combined";
    return false;
  }
  if ((traceMap || timeline) && traceMap + timeline + modes > 1) {
    // Names one option to leave out: the other tool if both were given, else the one mode that is
    // set. The last arm needs no test, because a single tool with a count above 1 means that one
    // of the four flags is set, and the other three have been ruled out.
    error = std::string(traceMap ? "--trace-map" : "--timeline") + " is a mode of its own; leave out " +
            (traceMap && timeline ? "--timeline"
             : seen.headless      ? "--headless"
             : seen.check         ? "--check-levels"
             : seen.verify        ? "--verify-solutions"
                                  : "--find-shortcuts");
    return false;
  }
  // At most one of these flags is set by now. --headless is left for CheckCompanions, which still
  // needs to see such a run as Play.
  if (seen.check) cl.mode = Mode::CheckLevels;
  if (seen.verify) cl.mode = Mode::VerifySolutions;
  if (seen.shortcuts) cl.mode = Mode::FindShortcuts;
  if (traceMap || timeline) {
    cl.mode = traceMap ? Mode::TraceMap : Mode::Timeline;
    const std::string what = traceMap ? "--trace-map" : "--timeline";
    // For these two tools --out is a file and required; for --find-shortcuts it is a folder and
    // optional, so its ending is checked here only.
    if (!cl.out) {
      error = what + (traceMap ? " needs --out FILE.tmj" : " needs --out FILE.csv or --out FILE.png");
      return false;
    }
    // The last dot counts: "level.v2.tmj" ends in ".tmj". A name without a dot has an empty ending
    // and is refused, as is "out.d/map", whose ending comes out as ".d/map". Capitals are not
    // matched, so ".TMJ" is refused too.
    const auto dot = cl.out->rfind('.');
    const std::string ext = dot == std::string::npos ? "" : cl.out->substr(dot);
    // The conditional binds more loosely than &&, so each arm is a complete test for one tool.
    if (traceMap ? ext != ".tmj" && ext != ".json" : ext != ".csv" && ext != ".png") {
      error = what + (traceMap ? " writes a Tiled map: --out must end in .tmj or .json, not '"
                               : " writes a chart or a table: --out must end in .png or .csv, not '") +
              *cl.out + "'";
      return false;
    }
  } else if (cl.out && !seen.shortcuts) {
    error = "--out works with --trace-map, --timeline or --find-shortcuts only";
    return false;
  }
  return true;
}

/// Whether every option asked for goes with the mode: false with `error` set when one does not.
bool CheckCompanions(Seen& seen, std::string& error) {
  CommandLine& cl = seen.cl;
  // Must run before the headless step below changes the mode: until then a headless run still
  // counts as Play, which lets "--headless --replay FILE" through.
  if (cl.replay && (cl.level || cl.script || cl.mode != Mode::Play)) {
    error = std::string("--replay plays a recorded run from where it started; leave out ") +
            (cl.level ? "--level" : cl.script ? "--script" : "the other mode");
    return false;
  }
  // `headless` is tested by itself because the mode does not show it yet.
  if (cl.watch && (!cl.level || seen.headless || cl.mode != Mode::Play)) {
    error = cl.level ? "--watch shows the level in a window; leave out the other mode"
                     : "--watch needs --level N: the level whose map it watches";
    return false;
  }
  if (seen.headless) {
    // Set only now, after the checks that compare the mode with Play, and before the --trace
    // check, which needs to find Headless here.
    cl.mode = Mode::Headless;
    if (!cl.level && !cl.script && !cl.replay) {
      error = "--headless needs --level N, a whole-game --script FILE or --replay FILE";
      return false;
    }
    if (cl.screenshot) {
      error = "--screenshot needs a window; run it without --headless (under xvfb-run without a display)";
      return false;
    }
  }
  if (cl.reportLayout && !cl.screenshot) {
    error = "--report-layout describes a screenshot; give --screenshot FILE too";
    return false;
  }
  if (cl.screenshotWithoutText && !cl.screenshot) {
    error = "--screenshot-without-text is a second picture of a screenshot; give --screenshot FILE too";
    return false;
  }
  if (seen.verifyTuning && cl.mode != Mode::VerifySolutions) {
    error = "--jitter, --runs and --late work with --verify-solutions only";
    return false;
  }
  if (seen.searchTuning && !seen.shortcuts) {
    error = "--budget, --families and --first-win work with --find-shortcuts only";
    return false;
  }
  if (cl.jobs && !seen.verify && !seen.shortcuts) {
    error = "-j works with --verify-solutions or --find-shortcuts only";
    return false;
  }
  // The windowless mode that was asked for, as the message below will name it, or nullptr when the
  // run has a window. SettleMode has already refused combinations, so the order of these tests
  // does not matter.
  const char* windowless = seen.headless    ? "--headless"
                           : seen.check     ? "--check-levels"
                           : seen.verify    ? "--verify-solutions"
                           : seen.shortcuts ? "--find-shortcuts"
                           : seen.traceMap  ? "--trace-map"
                           : seen.timeline  ? "--timeline"
                                            : nullptr;
  // Of the two percentages only the text size needs a window; --speed is accepted in every mode.
  if ((cl.frameStats || cl.cacheDir || cl.noCache || cl.followFocus || cl.textSize) && windowless != nullptr) {
    // Names the first offending option, even if several were given. --follow-focus is what remains
    // when the others are unset, so an option added to the condition above needs its own arm
    // before it.
    error = std::string(cl.frameStats ? "--frame-stats" : cl.cacheDir ? "--cache" : cl.noCache ? "--no-cache"
                        : cl.textSize ? "--text-size" : "--follow-focus") +
            " works with a window only; leave out " + windowless;
    return false;
  }
  if (cl.cacheDir && cl.noCache) {
    error = "--cache and --no-cache cannot be combined";
    return false;
  }
  if (cl.trace && cl.mode != Mode::Headless) {
    error = "--trace works with --headless only";
    return false;
  }
  return true;
}

}  // namespace

// A run with a given seed, a script or a screenshot gets the stored seed, so that it can be
// repeated. Otherwise each call draws a new one, so a caller that needs the value again must keep
// it.
std::uint64_t CommandLine::WindowSeed() const {
  if (seedGiven || script || screenshot) return seed;
  // The system's entropy, with the clock for a system whose random device is a fixed one.
  std::random_device entropy;
  const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // The random device gives an unsigned int per call, so two draws fill the upper and lower
  // halves. The first is widened before the shift, since shifting a 32-bit value by 32 is
  // undefined. The unsigned multiplication may wrap, and carries changes in the clock's low bits
  // up into the high ones.
  return ((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy()) ^ (now * 0x9E3779B97F4A7C15ull);
}

// The text is put together on the first call and kept, so the reference stays valid afterwards.
const std::string& CommandLine::Usage() {
  static const std::string usage = MakeUsage();
  return usage;
}

// Stops at the first mistake, so `error` holds one message. On success `error` is not touched:
// judge by the returned optional, not by the text. No arguments at all is a valid command line.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  Seen seen;
  Arguments arguments(args);
  while (arguments.More()) {
    const std::string& name = arguments.TakeOption();
    const Option* option = Find(name);
    if (option == nullptr) {
      error = "unknown option '" + name + "'";
      return std::nullopt;
    }
    if (!option->read(arguments, seen, error)) return std::nullopt;
    // What comes before --help is still read and can fail: "--level x --help" reports the level.
    // What comes after it is never looked at, so "--help --nonsense" shows the help.
    if (seen.atOnce) {
      seen.cl.mode = *seen.atOnce;
      return seen.cl;
    }
  }
  // The || skips the second check when the first fails, so the first message is not overwritten.
  if (!SettleMode(seen, error) || !CheckCompanions(seen, error)) return std::nullopt;
  return seen.cl;
}

}  // namespace tandem
