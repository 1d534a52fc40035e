/*
 * Turns script text into a list of steps plus the settings a run starts from. Each line is split
 * into words and chosen by its first or second word; an include line parses its file by recursion
 * into the same step list, with the step, byte and file counts shared across the nesting. A final
 * pass then sorts each stretch between waits by time and derives the in-level events from the
 * steps. That pass reads the replay, preference and frame data as well, so it has to run after the
 * last line is parsed. The first bad line ends the whole parse.
 */
#include "app/scripts/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/scripts/ScriptTargets.h"
#include "progress/PlayerOptions.h"
#include "platform/DecimalText.h"
#include "platform/storage/FileRule.h"
#include "platform/scene/FrameTicks.h"
#include "platform/PrintableText.h"
#include "progress/GameplayVariables.h"

namespace tandem {
namespace {

using platform::Printable;
using platform::Seconds;

// Sets no upper limit: callers that need kMaxSeconds compare the result themselves, so that they
// can name the limit in their message.
bool ParseSeconds(const std::string& text, double& out) {
  return platform::ParseDecimal(text, out) && std::isfinite(out) && out >= 0;
}

// The limit is cast to a whole number because std::to_string on the double would print
// 1000000.000000.
std::string TooLong(const std::string& what, const std::string& text) {
  return what + " '" + text + "' is more than " + std::to_string(static_cast<long long>(InputScript::kMaxSeconds)) +
         " seconds, the longest a run may last";
}

// The inverse of ButtonName. A screen's button such as "result.next" gives nullopt, which is how
// Finish tells that a script is more than a level script.
std::optional<InputScript::Button> LevelButton(std::string_view name) {
  if (name == "left") return InputScript::Button::Left;
  if (name == "right") return InputScript::Button::Right;
  if (name == "jump") return InputScript::Button::Jump;
  if (name == "push") return InputScript::Button::Push;
  return std::nullopt;
}

// The whole text must be the number: "12x" stops at the x and fails, and so do an empty text and
// one too big for long long. `out` may already hold a number outside min to max when this returns
// false, so use it only after true.
bool ParseWhole(const std::string& text, long long& out, long long min, long long max) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= min && out <= max;
}

/// A random source's state: any 64-bit value, as a player's run draws it from the clock.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
  // An unsigned target makes from_chars refuse a minus sign, so "-1" fails instead of wrapping
  // round.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

/// "1280x720", each side from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first 'x', so "1x2x3" fails on its second half, "2x3". Width and height are
  // written only when both sides parse; a refused size leaves the caller's values alone.
  const auto x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseWhole(text.substr(0, x), w, 1, 16384) || !ParseWhole(text.substr(x + 1), h, 1, 16384))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

/// Undoes InputScript::QuoteText; false when `text` is not in that form.
bool UnquoteText(std::string_view text, std::string& out) {
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  out.clear();
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    // QuoteText writes an inner quote as %22, so a bare one here means the text is not in its
    // form.
    if (text[i] == '"') return false;
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // Both hex digits must come before the closing quote. In "%41" with its quotes, size 5 and i
    // 1, 4 < 5 passes; in "%4", size 4, 4 >= 4 fails.
    if (i + 3 >= text.size()) return false;
    const auto [ptr, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (ec != std::errc() || ptr != text.data() + i + 3) return false;
    out += static_cast<char>(value);
    // Skips the two digits; the loop's own step then moves past the last of them.
    i += 2;
  }
  return true;
}

bool IsPreferenceKey(std::string_view key) {
  return std::find(GameplayVariables::all.begin(), GameplayVariables::all.end(), key) != GameplayVariables::all.end();
}

/// Everything from word `first` on, one space between words: key names such as "Keypad Enter".
std::string WordsFrom(const std::vector<std::string>& parts, std::size_t first) {
  // Gives an empty string when there is no word at `first`; the caller reports that as a missing
  // name.
  std::string joined;
  for (std::size_t i = first; i < parts.size(); ++i) joined += (joined.empty() ? "" : " ") + parts[i];
  return joined;
}

}  // namespace

InputScript::FileReader InputScript::DiskFiles() {
  return [](const std::filesystem::path& path, std::string& error) -> std::optional<std::string> {
    auto read = platform::FileRule::Read(path, platform::FileKind::Script);
    if (!read.bytes) error = read.problem.reason;
    return std::move(read.bytes);
  };
}

// Must spell the names as LevelButton reads them: the constructor from events writes them into
// steps, and Finish reads them back.
const char* InputScript::ButtonName(Button b) {
  switch (b) {
    case Button::Left: return "left";
    case Button::Right: return "right";
    case Button::Jump: return "jump";
    case Button::Push: return "push";
  }
  return "?";
}

const char* InputScript::ActionName(Action a) {
  switch (a) {
    case Action::Press: return "press";
    case Action::Release: return "release";
    case Action::Tap: return "tap";
    case Action::TapIfShown: return "tap-if-shown";
    case Action::ReleaseOutside: return "release-outside";
  }
  return "?";
}

// Spaces must be escaped because ParseInto splits a line into words, and '#' because it cuts the
// line there even inside quotes. For example, a b# becomes "a%20b%23". The byte is taken as
// unsigned so that values from 0x80 up compare above '~' instead of as negative numbers.
std::string InputScript::QuoteText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte > '~' || c == '%' || c == '"' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Appends the steps of `text` to the script, in file order and not yet sorted. `offset` is the
// moment of the include in the segment of the including file, 0 for the outermost script. On false
// the script may be half filled, and Parse drops it.
bool InputScript::ParseInto(std::string_view text, std::string_view name, const std::filesystem::path& folder,
                            int depth, Seconds offset, Expansion& expansion, InputScript& script,
                            std::string& error) {
  std::vector<Step>& steps = script.steps_;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  // Times of the first segment count from the include's moment; after a wait, from it.
  bool firstSegment = true;
  // The time an include line without one of its own starts at: that of the last timed step in this
  // file's current segment, as written, without the offset.
  double lastTime = 0.0;
  while (std::getline(in, line)) {
    ++number;
    // The count above goes up before blank and comment lines are skipped, so messages give the
    // line as an editor shows it.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) continue;
    // Returns false so that a bad line can be reported and left in one statement. Both the name
    // and the reason go through Printable, since they can quote raw script text.
    auto fail = [&](const std::string& what) {
      error = Printable(name) + ":" + std::to_string(number) + ": " + Printable(what);
      return false;
    };
    // Counted for each line with words on it, settings and includes too, and before the line is
    // read, so that nested includes stop at the limit however little each file holds.
    if (++expansion.steps > kMaxSteps)
      return fail("the script and its includes make more than " + std::to_string(kMaxSteps) + " steps");
    Step step;
    // Finish reads the line number back out of this text, so the "script line N" start must stay
    // as it is in step with it.
    step.where = "script line " + std::to_string(number) + (depth > 0 ? " of " + Printable(name) : "");

    if (parts[0] == "replay" || parts[0] == "pref" || parts[0] == "frames") {
      // They describe the whole run, which an included script is only a part of.
      if (depth > 0) return fail("\"" + parts[0] + "\" lines belong in the script that is played, not in an include");
      // Also makes parts[1] certain to exist for the replay fields below.
      if (parts.size() < 2) return fail("\"" + parts[0] + "\" needs more on its line (see docs/scripts.md)");
    }
    if (parts[0] == "frames") {
      for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& run = parts[i];
        // Without a '*', star is npos: substr then gives the whole word and count stays 1. "2*30"
        // gives thirty frames of 2 ticks. Words and further frames lines append in order.
        const auto star = run.find('*');
        long long ticks = 0, count = 1;
        if (!ParseWhole(run.substr(0, star), ticks, 1, platform::FrameTicks::kPerSecond) ||
            (star != std::string::npos && !ParseWhole(run.substr(star + 1), count, 1, 1'000'000'000)))
          return fail("frames '" + run + "' is not TICKS or TICKS*COUNT (ticks of 1/" +
                      std::to_string(platform::FrameTicks::kPerSecond) + " s, 1 to " +
                      std::to_string(platform::FrameTicks::kPerSecond) + ")");
        script.frames_.push_back({static_cast<int>(ticks), count});
      }
      continue;
    }
    if (parts[0] == "pref") {
      if (parts.size() != 3 || !IsPreferenceKey(parts[1]))
        return fail("expected \"pref KEY VALUE\" with a key the game keeps, such as BestLevel");
      Pref pref{parts[1], 0};
      long long whole = 0;
      std::string textValue;
      // The number is tried first, and quotes make a text: 3 is kept as an int, "3" in quotes as a
      // string. 3000000000 is outside 32 bits and has no quotes, so it fails both ways.
      if (ParseWhole(parts[2], whole, INT32_MIN, INT32_MAX)) {
        pref.value = static_cast<int>(whole);
      } else if (UnquoteText(parts[2], textValue)) {
        pref.value = std::move(textValue);
      } else {
        return fail("pref value '" + parts[2] + "' is neither a whole number nor a text in double quotes");
      }
      script.prefs_.push_back(std::move(pref));
      continue;
    }
    if (parts[0] == "replay") {
      // The first replay line creates the record with its defaults; later ones fill in the same
      // record, in whatever order they come.
      if (!script.replay_) script.replay_ = Replay{};
      Replay& replay = *script.replay_;
      const std::string& field = parts[1];
      long long whole = 0;
      double length = 0, load = 0;
      // The seed and screen branches are empty because their conditions already write into the
      // replay. A field whose value does not parse falls through to the message at the end.
      if (field == "version" && parts.size() == 3) {
        replay.version = parts[2];
      } else if (field == "seed" && parts.size() == 3 && ParseSeed(parts[2], replay.seed)) {
      } else if (field == "screen" && parts.size() == 3 && ParseSize(parts[2], replay.width, replay.height)) {
      } else if (field == "level" && parts.size() == 3 && ParseWhole(parts[2], whole, 1, 100000)) {
        replay.level = static_cast<int>(whole);
      } else if (field == "sponsor-break" && parts.size() == 4 && ParseSeconds(parts[2], length) &&
                 ParseSeconds(parts[3], load)) {
        replay.breakLength = Seconds{length};
        replay.breakLoad = Seconds{load};
      } else if (field == "sounds" && parts.size() == 2) {
        replay.sounds = true;
      } else {
        return fail("expected \"replay version V\", \"replay seed N\", \"replay screen WxH\", \"replay level N\", "
                    "\"replay sponsor-break LENGTH LOAD\" or \"replay sounds\"");
      }
      continue;
    }
    if (parts[0] == "speed") {
      long long percent = 0;
      const auto& choices = PlayerOptions::kAssistSpeeds;
      if (parts.size() != 2 || !ParseWhole(parts[1], percent, 0, 1000) ||
          std::find(choices.begin(), choices.end(), percent) == choices.end())
        return fail("expected \"speed PERCENT\", the assist speed: 100, 80 or 60");
      // The speed is shared with the includes: 80 given twice is accepted, 80 and then 60 is
      // refused.
      if (expansion.speed && *expansion.speed != percent)
        return fail("speed " + parts[1] + " after speed " + std::to_string(*expansion.speed) + ": a run has one start");
      expansion.speed = static_cast<int>(percent);
      continue;
    }
    if (parts[0] == "time-limit") {
      double t = 0;
      if (parts.size() != 2) return fail("expected \"time-limit SECONDS\"");
      if (!ParseSeconds(parts[1], t) || t <= 0)
        return fail("time limit '" + parts[1] + "' is not a number of seconds above 0");
      if (t > kMaxSeconds) return fail(TooLong("time limit", parts[1]));
      // The longest limit wins whatever the order, so an include with 100 cannot shorten a script
      // that says 300.
      if (!expansion.timeLimit || Seconds{t} > *expansion.timeLimit) expansion.timeLimit = Seconds{t};
      continue;
    }

    if (parts[0] == "wait") {
      if (parts.size() < 3 || parts.size() > 4)
        return fail("expected \"wait built N [TIMEOUT]\" or \"wait screen NAME [TIMEOUT]\"");
      if (parts.size() == 4) {
        double t = 0;
        if (!ParseSeconds(parts[3], t) || t <= 0) return fail("timeout '" + parts[3] + "' is not a number of seconds above 0");
        if (t > kMaxSeconds) return fail(TooLong("timeout", parts[3]));
        step.timeout = Seconds{t};
      }
      if (parts[1] == "built") {
        long long n = 0;
        const auto& v = parts[2];
        const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || ptr != v.data() + v.size() || n < 1 || n > 100000)
          return fail("level '" + v + "' is not a level number of 1 or more");
        step.kind = Step::Kind::WaitBuilt;
        step.level = static_cast<int>(n);
      } else if (parts[1] == "screen") {
        if (!ScriptTargets::IsScreen(parts[2])) return fail("unknown screen '" + parts[2] + "' (see docs/scripts.md)");
        step.kind = Step::Kind::WaitScreen;
        step.target = parts[2];
      } else {
        return fail("unknown wait '" + parts[1] + "' (expected built or screen)");
      }
      // A wait has no time; its place in the list is what divides the steps before it from those
      // after it, so it must be pushed in file order.
      steps.push_back(step);
      // From here times count from the moment the wait is met, so the include's offset no longer
      // applies. In a file included at 5, "1 jump tap" plays at 6 before the wait and at 1 after
      // it.
      firstSegment = false;
      lastTime = 0.0;
      continue;
    }

    // `at` is the index where the word include may stand: 0 without a time, 1 after one. Every
    // other line reaching this point must begin with a time, so a misspelt keyword is reported as
    // a bad time.
    double t = lastTime;
    std::size_t at = 0;
    if (parts[0] != "include") {
      if (!ParseSeconds(parts[0], t)) return fail("time '" + parts[0] + "' is not a number of seconds of 0 or more");
      if (t > kMaxSeconds) return fail(TooLong("time", parts[0]));
      at = 1;
    }
    const Seconds time = Seconds{t} + (firstSegment ? offset : Seconds{0.0});
    if (at < parts.size() && parts[at] == "include") {
      if (parts.size() != at + 2) return fail("expected \"include FILE\"");
      if (depth + 1 > kMaxIncludeDepth)
        return fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " (does a script include itself?)");
      // A relative path is looked up from the folder of the file that names it, not from the
      // outermost script's.
      const std::filesystem::path path = std::filesystem::path(parts[at + 1]).is_absolute()
                                             ? std::filesystem::path(parts[at + 1])
                                             : folder / parts[at + 1];
      auto known = expansion.read.find(path);
      if (known == expansion.read.end()) {
        std::string why;
        auto included = expansion.files(path, why);
        if (!included) return fail("cannot read the included script " + path.string() + ": " + why);
        known = expansion.read.emplace(path, std::move(*included)).first;
      }
      // Added at every include, even of a file already in the map, because the text is parsed
      // again each time. Parse starts the count with the outermost script's own size.
      expansion.bytes += known->second.size();
      if (expansion.bytes > kMaxExpandedBytes)
        return fail("the script and its includes read more than " + std::to_string(kMaxExpandedBytes >> 20) +
                    " MiB of script");
      // An index and not an iterator, because the steps the include appends can reallocate the
      // vector.
      const std::size_t before = steps.size();
      // A copy: the parse below may add files to the map, but never changes this one.
      const std::string included = known->second;
      // The inner call has already set the error with the included file's name and line, so it is
      // passed up as it is.
      if (!ParseInto(included, path.string(), path.parent_path(), depth + 1, time, expansion, script, error))
        return false;
      // Lines after an include that waited count from its last wait, as if written here.
      if (std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end(),
                      [](const Step& s) { return IsWait(s); })) {
        firstSegment = false;
        lastTime = 0.0;
      }
      continue;
    }
    // Kept without the offset, because the offset is added again when a later include line uses
    // it.
    lastTime = t;
    constexpr std::pair<const char*, Step::Kind> kKeyWords[] = {
        {"key", Step::Kind::Key},         {"pad", Step::Kind::Pad},          {"key-down", Step::Kind::KeyDown},
        {"key-up", Step::Kind::KeyUp},    {"pad-down", Step::Kind::PadDown}, {"pad-up", Step::Kind::PadUp}};
    const auto keyWord = parts.size() >= 2 ? std::find_if(std::begin(kKeyWords), std::end(kKeyWords),
                                                          [&parts](const auto& w) { return parts[1] == w.first; })
                                           : std::end(kKeyWords);
    if (parts.size() >= 2 && (keyWord != std::end(kKeyWords) || parts[1] == "hover" || parts[1] == "axis")) {
      step.time = time;
      const std::string& what = parts[1];
      // Key and controller-button names are the input backend's; the player checks them.
      if (keyWord != std::end(kKeyWords)) {
        step.kind = keyWord->second;
        step.target = WordsFrom(parts, 2);
      } else if (what == "hover") {
        step.kind = Step::Kind::Hover;
        if (parts.size() != 3 || (parts[2] != "none" && !ScriptTargets::IsButton(parts[2])))
          return fail("expected \"TIME hover BUTTON\" or \"TIME hover none\"");
        step.target = parts[2];
      } else {
        step.kind = Step::Kind::Axis;
        double v = 0;
        // ParseSeconds refuses numbers below 0, so the sign is taken off and put back: "-0.5"
        // parses as 0.5 and is stored as -0.5. "--0.5" still has a sign after that and fails.
        const bool negative = parts.size() == 4 && parts[3].starts_with('-');
        if (parts.size() != 4 || !ParseSeconds(negative ? parts[3].substr(1) : parts[3], v) || v > 1.0)
          return fail("expected \"TIME axis NAME VALUE\", VALUE from -1 to 1");
        step.target = parts[2];
        step.value = static_cast<float>(negative ? -v : v);
      }
      // Only the key and pad words can get here without a name; hover and axis have checked their
      // word counts.
      if (step.target.empty()) return fail("expected \"TIME " + what + " NAME\"");
      steps.push_back(step);
      continue;
    }
    if (parts.size() >= 2 && parts[1] == "window") {
      step.time = time;
      if (parts.size() == 3 && (parts[2] == "focused" || parts[2] == "unfocused")) {
        step.kind = Step::Kind::Focus;
        step.focused = parts[2] == "focused";
      } else if (parts.size() == 4 && parts[2] == "size" && ParseSize(parts[3], step.width, step.height)) {
        step.kind = Step::Kind::Resize;
      } else if (parts.size() == 3 && parts[2] == "close") {
        step.kind = Step::Kind::Close;
      } else {
        return fail("expected \"TIME window focused\", \"TIME window unfocused\", \"TIME window size WxH\" or "
                    "\"TIME window close\"");
      }
      steps.push_back(step);
      continue;
    }
    if (parts.size() >= 2 && parts[1] == "video") {
      if (parts.size() != 3) return fail("expected \"TIME video ready|not-ready|earn|close|fail-to-show\"");
      const auto command = VideoScript::FromName(parts[2]);
      if (!command)
        return fail("unknown video command '" + parts[2] + "' (expected ready, not-ready, earn, close or fail-to-show)");
      step.kind = Step::Kind::Video;
      step.time = time;
      step.target = "video";
      step.video = *command;
      steps.push_back(step);
      continue;
    }
    if (parts.size() != 3) return fail("expected \"TIME BUTTON ACTION\", e.g. \"0.50 right press\"");
    step.time = time;
    step.target = parts[1];
    // Accepts screen buttons as well as the in-level ones; which of the two it is matters only in
    // Finish.
    if (!ScriptTargets::IsButton(step.target))
      return fail("unknown button '" + parts[1] + "' (expected left, right, jump, push or a screen's button such as home.play)");
    const auto& a = parts[2];
    if (a == "press") step.action = Action::Press;
    else if (a == "release") step.action = Action::Release;
    else if (a == "tap") step.action = Action::Tap;
    else if (a == "tap-if-shown") step.action = Action::TapIfShown;
    else if (a == "release-outside") step.action = Action::ReleaseOutside;
    else return fail("unknown action '" + a + "' (expected press, release, release-outside, tap or tap-if-shown)");
    steps.push_back(step);
  }
  return true;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view name, std::string& error,
                                              const std::filesystem::path& folder, const FileReader& files) {
  InputScript script;
  // Holds the file reader by reference, which lasts for this call; a default DiskFiles() argument
  // lives until the caller's full expression ends.
  Expansion expansion{files, 0, text.size(), {}, std::nullopt, std::nullopt};
  if (!ParseInto(text, name, folder, 0, Seconds{0.0}, expansion, script, error)) return std::nullopt;
  script.timeLimit_ = expansion.timeLimit;
  script.speed_ = expansion.speed;
  script.Finish();
  return script;
}

void InputScript::Finish() {
  // Time order inside each segment; waits stay where they are.
  auto begin = steps_.begin();
  // Sorting is needed because lines may be out of order and an include adds its steps where it
  // stands: "5 include FILE" may come before "2 jump tap". The stable sort keeps a press ahead of
  // a release at the same time when they were written so. Each wait is stepped over and never
  // moved.
  while (begin != steps_.end()) {
    const auto end = std::find_if(begin, steps_.end(), [](const Step& s) { return IsWait(s); });
    std::stable_sort(begin, end, [](const Step& x, const Step& y) { return x.time < y.time; });
    begin = end == steps_.end() ? end : end + 1;
  }
  events_.clear();
  // Starts as true when nothing describes a recorded run, and a single step that is not a plain
  // in-level press, release or tap turns it off. A script with no steps therefore counts as a
  // level script without events.
  levelScript_ = !replay_ && prefs_.empty() && frames_.empty();
  usesControls_ = false;
  for (const Step& step : steps_) {
    // Lists the kinds that do without the window's controls; a new kind counts as using them until
    // it is added here.
    if (step.kind != Step::Kind::Input && step.kind != Step::Kind::WaitBuilt && step.kind != Step::Kind::WaitScreen &&
        step.kind != Step::Kind::Video && step.kind != Step::Kind::Focus && step.kind != Step::Kind::Resize)
      usesControls_ = true;
    const auto button = step.kind == Step::Kind::Input ? LevelButton(step.target) : std::nullopt;
    if (!button || step.action == Action::TapIfShown || step.action == Action::ReleaseOutside) {
      levelScript_ = false;
      continue;
    }
    const int line = std::stoi(step.where.substr(std::string_view("script line ").size()));
    events_.push_back({step.time, *button, step.action, line});
  }
  // Events gathered before a step ruled the script out are dropped, so Events() is either the
  // whole script or empty.
  if (!levelScript_) events_.clear();
}

// Builds steps and lets Finish derive the events from them, so a script made in code follows the
// same sorting and level-script rules as a parsed one. An event with TapIfShown or ReleaseOutside
// leaves Events() empty.
InputScript::InputScript(std::vector<Event> events) {
  for (const Event& e : events) {
    Step step;
    step.time = e.time;
    step.target = ButtonName(e.button);
    step.action = e.action;
    step.where = "script line " + std::to_string(e.line);
    steps_.push_back(std::move(step));
  }
  Finish();
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  const auto read = platform::FileRule::Read(path, platform::FileKind::Script);
  if (!read.bytes) {
    error = "cannot read input script " + Printable(path) + ": " + read.problem.reason;
    return std::nullopt;
  }
  // The path serves as the name in messages, and its folder is where relative includes start. A
  // bare file name has an empty parent, which leaves them relative to the working directory.
  return Parse(*read.bytes, path, error, std::filesystem::path(path).parent_path());
}

}  // namespace tandem
