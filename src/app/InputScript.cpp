#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tandem {

const char* InputScript::ButtonName(Button b) {
  switch (b) {
    case Button::Left: return "left";
    case Button::Right: return "right";
    case Button::Jump: return "jump";
    case Button::Push: return "push";
  }
  return "?";
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view name, std::string& error) {
  std::vector<Event> events;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    if (parts.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = std::string(name) + ":" + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    if (parts.size() != 3) return fail("expected \"TIME BUTTON ACTION\", e.g. \"0.50 right press\"");
    double t = 0;
    const auto& ts = parts[0];
    const auto [ptr, ec] = std::from_chars(ts.data(), ts.data() + ts.size(), t);
    if (ec != std::errc() || ptr != ts.data() + ts.size() || !std::isfinite(t) || t < 0)
      return fail("time '" + ts + "' is not a number of seconds of 0 or more");
    Event e{platform::Seconds{t}, Button::Left, Action::Press, number};
    const auto& b = parts[1];
    if (b == "left") e.button = Button::Left;
    else if (b == "right") e.button = Button::Right;
    else if (b == "jump") e.button = Button::Jump;
    else if (b == "push") e.button = Button::Push;
    else return fail("unknown button '" + b + "' (expected left, right, jump or push)");
    const auto& a = parts[2];
    if (a == "press") e.action = Action::Press;
    else if (a == "release") e.action = Action::Release;
    else return fail("unknown action '" + a + "' (expected press or release)");
    events.push_back(e);
  }
  return InputScript(std::move(events));
}

InputScript::InputScript(std::vector<Event> events) : events_(std::move(events)) {
  std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.time < y.time; });
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read input script " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path, error);
}

}  // namespace tandem
