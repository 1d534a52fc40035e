/*
 * Turns the words of video lines into commands and back through one table, and hands a command to
 * the scripted provider.
 */
#include "app/scripts/VideoScript.h"

#include "platform/headless/ScriptedRewardedVideoProvider.h"

namespace tandem {
namespace {

struct Named {
  const char* name;
  VideoScript::Command command;
};
// Both lookups read this table, so a new command needs a row here as well as a case in Play.
constexpr Named kCommands[] = {
    {"ready", VideoScript::Command::Ready},
    {"not-ready", VideoScript::Command::NotReady},
    {"earn", VideoScript::Command::Earn},
    {"close", VideoScript::Command::Close},
    {"fail-to-show", VideoScript::Command::FailToShow},
};

}  // namespace

std::optional<VideoScript::Command> VideoScript::FromName(std::string_view name) {
  for (const auto& c : kCommands)
    if (name == c.name) return c.command;
  return std::nullopt;
}

const char* VideoScript::Name(Command command) {
  for (const auto& c : kCommands)
    if (c.command == command) return c.name;
  // Reached by a command that has no row in the table.
  return "?";
}

bool VideoScript::Play(Command command, platform::ScriptedRewardedVideoProvider& videos) {
  switch (command) {
    // Ready and not-ready need no video on screen, so they report success unconditionally.
    case Command::Ready: videos.Ready(); return true;
    case Command::NotReady: videos.NotReady(); return true;
    case Command::Earn: return videos.Earn();
    case Command::Close: return videos.Close();
    case Command::FailToShow: return videos.FailToShow();
  }
  return false;
}

}  // namespace tandem
