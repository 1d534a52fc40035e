#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Seconds.h"

namespace tandem {

/// The lines of a script that drive the scripted rewarded-video provider:
///   T video ready|not-ready|earn|close|fail-to-show
/// T in script seconds (see ScriptClock). They sit in the same file as the button lines
/// and are taken out before the rest is read as an input script.
class VideoScript {
 public:
  enum class Command { Ready, NotReady, Earn, Close, FailToShow };
  struct Event {
    platform::Seconds time;
    Command command;
    int line;
  };

  /// Takes every "T video ..." line out of `text`, leaving an empty line in its place so
  /// that the other lines keep their numbers. On a malformed video line returns nullopt
  /// and sets `error` to "NAME:LINE: what is wrong".
  static std::optional<VideoScript> Extract(std::string& text, std::string_view name, std::string& error);

  /// In time order, ties in file order.
  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  [[nodiscard]] bool Empty() const { return events_.empty(); }
  [[nodiscard]] static const char* CommandName(Command command);

 private:
  std::vector<Event> events_;
};

}  // namespace tandem
