#include "platform/services/SpawnedPrograms.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace tandem::platform {
namespace {

/// The state letter of /proc/PID/stat ('Z' for a zombie), or 0 once the process is gone.
char ProcessState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

TEST(SpawnedPrograms, AProgramThatEndedIsReapedWhileTheGameRuns) {
  // Fault pinned: every store-page tap left a zombie xdg-open until the game exited.
  SpawnedPrograms programs;
  const auto pid = programs.Start("true", {"https://example.org/store"});
  ASSERT_TRUE(pid);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ProcessState(*pid) != 'Z' && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(ProcessState(*pid), 'Z') << "the program has ended and waits to be reaped";
  EXPECT_EQ(programs.Running(), 1u);
  programs.Reap();
  EXPECT_EQ(programs.Running(), 0u);
  EXPECT_EQ(ProcessState(*pid), 0) << "no zombie is left";
}

TEST(SpawnedPrograms, AProgramStillRunningIsKeptAndOneThatCannotStartIsNoneOfIt) {
  SpawnedPrograms programs;
  const auto sleeper = programs.Start("sleep", {"5"});
  ASSERT_TRUE(sleeper);
  programs.Reap();
  EXPECT_EQ(programs.Running(), 1u);
  EXPECT_FALSE(programs.Start("no-such-program-for-tandem", {}));
  EXPECT_EQ(programs.Running(), 1u);
  ::kill(*sleeper, SIGKILL);
  ::waitpid(*sleeper, nullptr, 0);  // reaped elsewhere: no longer ours to wait for
  programs.Reap();
  EXPECT_EQ(programs.Running(), 0u);
}

}  // namespace
}  // namespace tandem::platform
