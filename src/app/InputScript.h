#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Seconds.h"

namespace tandem {

/// An input script: one event a line, "T BUTTON ACTION" (e.g. "0.50 right press"),
/// T in seconds from the level build; '#' starts a comment.
class InputScript {
 public:
  enum class Button { Left, Right, Jump, Push };
  enum class Action { Press, Release };
  struct Event {
    platform::Seconds time;
    Button button;
    Action action;
    int line;
  };

  /// Parses a whole script; on a malformed line returns nullopt and sets `error` to
  /// "NAME:LINE: what is wrong".
  static std::optional<InputScript> Parse(std::string_view text, std::string_view name, std::string& error);
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  InputScript() = default;
  /// A script of these events, put in time order (ties keep the given order).
  explicit InputScript(std::vector<Event> events);

  /// Events in time order (ties keep the order of the file).
  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  [[nodiscard]] static const char* ButtonName(Button b);

 private:
  std::vector<Event> events_;
};

}  // namespace tandem
