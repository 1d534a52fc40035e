/*
 * Starts child processes without waiting for them and keeps their ids until a non-blocking check
 * finds them ended.
 */
#include "platform/services/SpawnedPrograms.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace tandem::platform {

SpawnedPrograms::~SpawnedPrograms() { Reap(); }

std::optional<int> SpawnedPrograms::Start(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers refer into `words`, which must not grow or go away before the spawn call.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  running_.push_back(pid);
  return pid;
}

void SpawnedPrograms::Reap() {
  std::erase_if(running_, [](int pid) {
    int status = 0;
    // With WNOHANG, 0 means still running, so that id stays in the list.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    // Ended, or not ours to wait for any more (someone else reaped it).
    return done == pid || done < 0;
  });
}

}  // namespace tandem::platform
