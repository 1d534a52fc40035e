#pragma once

#include <cstddef>
#include <string>

#include "app/VideoScript.h"
#include "platform/Seconds.h"

namespace tandem {

namespace platform {
class ScriptedRewardedVideoProvider;
}

/// Plays the video lines of a script on the scripted provider at their time. A line that
/// needs a video on screen ("earn", "close", "fail-to-show") while none shows fails the
/// run, naming its line: the script expected a video that the game never showed.
class VideoScriptPlayer {
 public:
  VideoScriptPlayer(VideoScript script, platform::ScriptedRewardedVideoProvider& videos)
      : script_(std::move(script)), videos_(videos) {}

  /// Plays every line due by `scriptTime` (script seconds since the script's start).
  void PlayDue(platform::Seconds scriptTime);
  [[nodiscard]] bool Failed() const { return !failure_.empty(); }
  /// "script line N: ...", once Failed().
  [[nodiscard]] const std::string& Failure() const { return failure_; }
  [[nodiscard]] bool Done() const { return next_ >= script_.Events().size(); }

 private:
  VideoScript script_;
  platform::ScriptedRewardedVideoProvider& videos_;
  std::size_t next_ = 0;
  std::string failure_;
};

}  // namespace tandem
