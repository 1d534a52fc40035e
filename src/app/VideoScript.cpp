/*
 * Splits a script's text in one pass: lines whose second word is "video" become timed events, and
 * the other lines go into a new text for the next reader. A single table ties command words to
 * enum values, for reading and for printing. The caller's text is replaced only after the whole
 * pass succeeds, so a failed call leaves it as it was.
 */
#include "app/VideoScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace tandem {
namespace {

struct Named {
  const char* name;
  VideoScript::Command command;
};
// The two error messages in Extract spell these words out again, so a new command has to be added
// there too.
constexpr Named kCommands[] = {
    {"ready", VideoScript::Command::Ready},
    {"not-ready", VideoScript::Command::NotReady},
    {"earn", VideoScript::Command::Earn},
    {"close", VideoScript::Command::Close},
    {"fail-to-show", VideoScript::Command::FailToShow},
};

}  // namespace

const char* VideoScript::CommandName(Command command) {
  for (const auto& c : kCommands)
    if (c.command == command) return c.name;
  return "?";
}

std::optional<VideoScript> VideoScript::Extract(std::string& text, std::string_view name, std::string& error) {
  VideoScript script;
  std::string rest;
  rest.reserve(text.size());
  std::size_t start = 0;
  int number = 0;
  // With <=, text ending in a newline still gets a last, empty pass: for "a\n", start is 2, equal
  // to the size, and the final newline is kept.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    const std::string line = text.substr(start, end - start);
    ++number;
    std::string content = line;
    // The comment is cut from the copy only; a line that isn't a video line is passed on with its
    // comment.
    if (const auto hash = content.find('#'); hash != std::string::npos) content.erase(hash);
    std::istringstream words(content);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.size() >= 2 && parts[1] == "video") {
      auto fail = [&](const std::string& what) {
        error = std::string(name) + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
      };
      if (parts.size() != 3) return fail("expected \"TIME video ready|not-ready|earn|close|fail-to-show\"");
      double t = 0;
      const auto& ts = parts[0];
      const auto [ptr, ec] = std::from_chars(ts.data(), ts.data() + ts.size(), t);
      // from_chars stops at the first character it can't use, so "1.5s" is refused by the end
      // check; it also accepts "inf" and "nan", hence isfinite.
      if (ec != std::errc() || ptr != ts.data() + ts.size() || !std::isfinite(t) || t < 0)
        return fail("time '" + ts + "' is not a number of seconds of 0 or more");
      const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Named& c) { return parts[2] == c.name; });
      if (found == std::end(kCommands))
        return fail("unknown video command '" + parts[2] + "' (expected ready, not-ready, earn, close or fail-to-show)");
      script.events_.push_back({platform::Seconds{t}, found->command, number});
    } else {
      rest += line;
    }
    if (last) break;
    rest += '\n';
    start = end + 1;
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& x, const Event& y) { return x.time < y.time; });
  text = std::move(rest);
  return script;
}

}  // namespace tandem
