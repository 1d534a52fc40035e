#pragma once

#include <optional>
#include <string_view>

namespace tandem {

namespace platform {
class ScriptedRewardedVideoProvider;
}

/// The script commands of the scripted rewarded-video provider, as in
/// "T video ready|not-ready|earn|close|fail-to-show".
class VideoScript {
 public:
  enum class Command { Ready, NotReady, Earn, Close, FailToShow };

  [[nodiscard]] static std::optional<Command> FromName(std::string_view name);
  [[nodiscard]] static const char* Name(Command command);
  /// Gives `command` to the provider. False when the command needs a video on screen
  /// ("earn", "close", "fail-to-show") and none shows: the script expected a video that the
  /// game never showed.
  static bool Play(Command command, platform::ScriptedRewardedVideoProvider& videos);
};

}  // namespace tandem
