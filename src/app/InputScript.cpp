/*
 * Turns script text into a flat list of steps: button actions, video commands and waits. ParseInto
 * reads line by line and calls itself for includes, appending to one shared list while an
 * Expansion carries the limits, the files already read and the longest time limit across all
 * levels of nesting. Waits cut the list into segments, and times count from the start of their
 * segment. Finish must run once the list is complete: it sorts each segment and, if the script
 * consists only of plain level input, also derives the simpler event list.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/ScriptTargets.h"
#include "platform/FileRule.h"
#include "platform/PrintableText.h"

namespace tandem {
namespace {

using platform::Printable;
using platform::Seconds;

// Accepts the text only if the number uses all of it, so "0.5s" fails. from_chars also reads "inf"
// and "nan", which the isfinite test rejects.
bool ParseSeconds(const std::string& text, double& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// The cast drops the fraction that to_string would print for a floating-point limit.
std::string TooLong(const std::string& what, const std::string& text) {
  return what + " '" + text + "' is more than " + std::to_string(static_cast<long long>(InputScript::kMaxSeconds)) +
         " seconds, the longest a run may last";
}

// Gives nullopt for a screen's button such as "home.play", which is how Finish recognises a script
// that goes beyond one level.
std::optional<InputScript::Button> LevelButton(std::string_view name) {
  if (name == "left") return InputScript::Button::Left;
  if (name == "right") return InputScript::Button::Right;
  if (name == "jump") return InputScript::Button::Jump;
  if (name == "push") return InputScript::Button::Push;
  return std::nullopt;
}

}  // namespace

// The reader returns nullopt and sets `error` when a file can't be read, and leaves `error`
// untouched otherwise.
InputScript::FileReader InputScript::DiskFiles() {
  return [](const std::filesystem::path& path, std::string& error) -> std::optional<std::string> {
    auto read = platform::FileRule::Read(path, platform::FileKind::Script);
    if (!read.bytes) error = read.problem.reason;
    return std::move(read.bytes);
  };
}

// These words must stay the same as those LevelButton knows: the constructor from events writes
// them into steps and Finish reads them back.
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
  }
  return "?";
}

// Appends the steps of one script to `steps`, with `offset` as the moment its first segment
// starts. On the first bad line it sets `error` and returns false, leaving the steps added so far,
// so the caller must discard them.
bool InputScript::ParseInto(std::string_view text, std::string_view name, const std::filesystem::path& folder,
                            int depth, Seconds offset, Expansion& expansion, std::vector<Step>& steps,
                            std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  // Times of the first segment count from the include's moment; after a wait, from it.
  bool firstSegment = true;
  double lastTime = 0.0;
  while (std::getline(in, line)) {
    ++number;
    // The comment goes before the line is split at whitespace, so the file name in an include can
    // hold neither '#' nor a space.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) continue;
    // Returns false so that a caller can report and leave in one statement. The text is made
    // printable because it quotes words from the script.
    auto fail = [&](const std::string& what) {
      error = Printable(name) + ":" + std::to_string(number) + ": " + Printable(what);
      return false;
    };
    // Counts every line that isn't blank, including include and time-limit lines that add no step
    // themselves. This bounds the work of includes that multiply.
    if (++expansion.steps > kMaxSteps)
      return fail("the script and its includes make more than " + std::to_string(kMaxSteps) + " steps");
    Step step;
    // Finish parses the number back out of this text, so it must start with "script line " and the
    // number.
    step.where = "script line " + std::to_string(number) + (depth > 0 ? " of " + Printable(name) : "");

    if (parts[0] == "time-limit") {
      double t = 0;
      if (parts.size() != 2) return fail("expected \"time-limit SECONDS\"");
      if (!ParseSeconds(parts[1], t) || t <= 0)
        return fail("time limit '" + parts[1] + "' is not a number of seconds above 0");
      if (t > kMaxSeconds) return fail(TooLong("time limit", parts[1]));
      // The largest limit wins wherever it stands: 30, 90 and 60 across a script and its includes
      // give 90. It adds no step and does not end a segment.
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
        // Rejects trailing characters such as "3x" as well as numbers too big for a long long. The
        // upper bound also keeps the cast to int below exact.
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
      steps.push_back(step);
      // A wait opens a new segment, so later times no longer get the include's offset and an
      // untimed include starts from 0.
      firstSegment = false;
      lastTime = 0.0;
      continue;
    }

    // An include without a time of its own starts at the time last written on a step line of this
    // segment, or at 0 if there is none.
    double t = lastTime;
    std::size_t at = 0;
    if (parts[0] != "include") {
      if (!ParseSeconds(parts[0], t)) return fail("time '" + parts[0] + "' is not a number of seconds of 0 or more");
      if (t > kMaxSeconds) return fail(TooLong("time", parts[0]));
      at = 1;
    }
    // In a script included at 2.00, "0.50 right press" gets 2.50. After a wait in that script, the
    // same line gets 0.50.
    const Seconds time = Seconds{t} + (firstSegment ? offset : Seconds{0.0});
    if (at < parts.size() && parts[at] == "include") {
      if (parts.size() != at + 2) return fail("expected \"include FILE\"");
      // Tested before the file is read, so a script that includes itself ends in this error
      // instead of recursing without end.
      if (depth + 1 > kMaxIncludeDepth)
        return fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " (does a script include itself?)");
      // A relative path is taken from the folder of the script that names it, not from that of the
      // outermost script.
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
      // Counted at each include, even when the text comes from the map: a 1 MiB file included
      // three times adds 3 MiB.
      expansion.bytes += known->second.size();
      if (expansion.bytes > kMaxExpandedBytes)
        return fail("the script and its includes read more than " + std::to_string(kMaxExpandedBytes >> 20) +
                    " MiB of script");
      // An index, not an iterator, because the steps added by the include may reallocate the
      // vector.
      const std::size_t before = steps.size();
      // A copy: the parse below may add files to the map, but never changes this one.
      const std::string included = known->second;
      // `time` already contains this script's offset, so nested includes add up: one at 1.00
      // inside another at 2.00 starts at 3.00. On failure, `error` already names the inner file
      // and line and is passed on as it is.
      if (!ParseInto(included, path.string(), path.parent_path(), depth + 1, time, expansion, steps, error))
        return false;
      // Lines after an include that waited count from its last wait, as if written here.
      if (std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end(),
                      [](const Step& s) { return IsWait(s); })) {
        firstSegment = false;
        lastTime = 0.0;
      }
      continue;
    }
    // Kept as written, without the offset, because the offset is added anew for each line.
    lastTime = t;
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
    if (!ScriptTargets::IsButton(step.target))
      return fail("unknown button '" + parts[1] + "' (expected left, right, jump, push or a screen's button such as home.play)");
    const auto& a = parts[2];
    if (a == "press") step.action = Action::Press;
    else if (a == "release") step.action = Action::Release;
    else if (a == "tap") step.action = Action::Tap;
    else if (a == "tap-if-shown") step.action = Action::TapIfShown;
    else return fail("unknown action '" + a + "' (expected press, release, tap or tap-if-shown)");
    steps.push_back(step);
  }
  return true;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view name, std::string& error,
                                              const std::filesystem::path& folder, const FileReader& files) {
  InputScript script;
  // The top script's own size starts the byte count, so it shares the limit with its includes.
  Expansion expansion{files, 0, text.size(), {}, std::nullopt};
  if (!ParseInto(text, name, folder, 0, Seconds{0.0}, expansion, script.steps_, error)) return std::nullopt;
  script.timeLimit_ = expansion.timeLimit;
  script.Finish();
  return script;
}

// Sorts `steps_` and rebuilds `events_` from it. For example, steps at 1.0 and 0.5, a wait and a
// step at 0.2 become 0.5, 1.0, the wait, 0.2. The sort is stable, so steps at equal times keep
// their written order.
void InputScript::Finish() {
  // Time order inside each segment; waits stay where they are.
  auto begin = steps_.begin();
  while (begin != steps_.end()) {
    const auto end = std::find_if(begin, steps_.end(), [](const Step& s) { return IsWait(s); });
    std::stable_sort(begin, end, [](const Step& x, const Step& y) { return x.time < y.time; });
    // Continues behind the wait, but must not step past the end when no wait follows.
    begin = end == steps_.end() ? end : end + 1;
  }
  events_.clear();
  levelScript_ = true;
  for (const Step& step : steps_) {
    const auto button = step.kind == Step::Kind::Input ? LevelButton(step.target) : std::nullopt;
    // A single wait, video command, screen button or tap-if-shown means that the script is no
    // level script. `events_` is then emptied after the loop, so it never holds part of a script.
    if (!button || step.action == Action::TapIfShown) {
      levelScript_ = false;
      continue;
    }
    const int line = std::stoi(step.where.substr(std::string_view("script line ").size()));
    events_.push_back({step.time, *button, step.action, line});
  }
  if (!levelScript_) events_.clear();
}

// Goes through steps so that Finish applies the same ordering as for parsed text. The kind keeps
// its default, as it does for button lines in ParseInto.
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
  // Passing the script's folder lets its relative includes be found beside it, whatever the
  // working directory.
  return Parse(*read.bytes, path, error, std::filesystem::path(path).parent_path());
}

}  // namespace tandem
