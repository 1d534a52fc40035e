/*
 * Walks the script's events with a cursor that only moves forward, passing each due one to the
 * provider and stopping for good at the first that reports no video showing.
 */
#include "app/VideoScriptPlayer.h"

#include "platform/headless/ScriptedRewardedVideoProvider.h"

namespace tandem {

void VideoScriptPlayer::PlayDue(platform::Seconds scriptTime) {
  const auto& events = script_.Events();
  // The epsilon lets an event stamped at scriptTime play despite rounding. The first event not yet
  // due holds back those after it.
  while (!Failed() && next_ < events.size() && events[next_].time <= scriptTime + platform::kTimeEpsilon) {
    const VideoScript::Event& event = events[next_++];
    bool shown = true;
    switch (event.command) {
      case VideoScript::Command::Ready: videos_.Ready(); break;
      case VideoScript::Command::NotReady: videos_.NotReady(); break;
      case VideoScript::Command::Earn: shown = videos_.Earn(); break;
      case VideoScript::Command::Close: shown = videos_.Close(); break;
      case VideoScript::Command::FailToShow: shown = videos_.FailToShow(); break;
    }
    if (!shown)
      failure_ = "script line " + std::to_string(event.line) + ": video " + VideoScript::CommandName(event.command) +
                 " while no video is showing";
  }
}

}  // namespace tandem
