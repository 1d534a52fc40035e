#include "app/runners/ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <thread>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define TANDEM_PARALLEL_RUNS_FORK 1
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

namespace tandem {
namespace {

/// The groups' stops: for each group, the first job that ended it (count while none has).
struct Stops {
  const ParallelRuns::GroupOf* groupOf = nullptr;
  const ParallelRuns::EndsGroup* endsGroup = nullptr;
  [[nodiscard]] bool Active() const { return endsGroup != nullptr && *endsGroup; }
  [[nodiscard]] std::size_t Groups(std::size_t count) const {
    return Active() && count > 0 ? (*groupOf)(count - 1) + 1 : 1;
  }
  [[nodiscard]] std::size_t GroupOf(std::size_t i) const { return Active() ? (*groupOf)(i) : 0; }
  [[nodiscard]] bool Ends(const std::string& value) const { return Active() && (*endsGroup)(value); }
};

std::vector<ParallelRuns::Result> RunHere(std::size_t count, const ParallelRuns::Job& job, const Stops& stops) {
  std::vector<ParallelRuns::Result> results(count);
  std::vector<bool> ended(stops.Groups(count), false);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t group = stops.GroupOf(i);
    if (ended[group]) {
      results[i].ran = false;
      continue;
    }
    results[i].value = job(i);
    if (stops.Ends(results[i].value)) ended[group] = true;
  }
  return results;
}

#ifdef TANDEM_PARALLEL_RUNS_FORK

using Counter = std::atomic<std::size_t>;
static_assert(Counter::is_always_lock_free, "the job counter is shared between processes");

/// What the workers share, in one shared mapping: the next job to take, then for each
/// group the first job that ended it (count while none has).
struct Shared {
  Counter* next;
  Counter* endedAt;
};

/// One message on a worker's pipe: a job's index and the length of its result, which
/// follows; kStarted instead of a length says the job has begun, so that a worker that
/// dies names the job it died in.
struct FrameHeader {
  std::uint64_t index;
  std::uint64_t length;
};
constexpr std::uint64_t kStarted = ~std::uint64_t{0};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteFrame(int fd, std::size_t index, std::uint64_t length, const std::string& value) {
  const FrameHeader header{index, length};
  return WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header) &&
         (length == kStarted || WriteAll(fd, value.data(), value.size()));
}

[[noreturn]] void WorkerMain(int fd, const Shared& shared, std::size_t count, const ParallelRuns::Job& job,
                             const Stops& stops) {
#ifdef __linux__
  // A worker left behind by a killed tool (a check's timeout) must not play on.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  for (;;) {
    const std::size_t i = shared.next->fetch_add(1);
    if (i >= count) break;
    Counter& endedAt = shared.endedAt[stops.GroupOf(i)];
    if (i > endedAt.load()) continue;
    if (!WriteFrame(fd, i, kStarted, {})) break;
    const std::string value = job(i);
    if (stops.Ends(value)) {
      std::size_t ended = endedAt.load();
      while (i < ended && !endedAt.compare_exchange_weak(ended, i)) {
      }
    }
    if (!WriteFrame(fd, i, value.size(), value)) break;
  }
  ::close(fd);
  // No exit handlers and no flushing of buffers copied from the parent: they are its own.
  ::_exit(0);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string received;
  std::optional<std::size_t> running;
};

/// Takes every whole message off the front of `worker.received`.
void TakeMessages(Worker& worker, std::vector<ParallelRuns::Result>& results, std::vector<bool>& done) {
  std::size_t at = 0;
  while (worker.received.size() - at >= sizeof(FrameHeader)) {
    FrameHeader header;
    std::memcpy(&header, worker.received.data() + at, sizeof header);
    if (header.length == kStarted) {
      worker.running = static_cast<std::size_t>(header.index);
      at += sizeof header;
      continue;
    }
    if (worker.received.size() - at - sizeof header < header.length) break;
    const auto index = static_cast<std::size_t>(header.index);
    results[index].value = worker.received.substr(at + sizeof header, static_cast<std::size_t>(header.length));
    done[index] = true;
    worker.running.reset();
    at += sizeof header + static_cast<std::size_t>(header.length);
  }
  worker.received.erase(0, at);
}

std::string DescribeEnd(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const char* name = ::strsignal(signal);
    return "the run crashed (signal " + std::to_string(signal) + (name != nullptr ? std::string(", ") + name : "") + ")";
  }
  if (WIFEXITED(status)) return "the run ended its process with status " + std::to_string(WEXITSTATUS(status));
  return "the run's process stopped";
}

std::vector<ParallelRuns::Result> RunForked(std::size_t count, int workers, const ParallelRuns::Job& job,
                                            const Stops& stops) {
  const std::size_t groups = stops.Groups(count);
  const std::size_t bytes = (groups + 1) * sizeof(Counter);
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return RunHere(count, job, stops);
  auto* counters = static_cast<Counter*>(memory);
  const Shared shared{new (counters) Counter(0), counters + 1};
  for (std::size_t g = 0; g < groups; ++g) new (counters + 1 + g) Counter(count);

  std::vector<ParallelRuns::Result> results(count);
  std::vector<bool> done(count, false);
  std::vector<Worker> started;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      WorkerMain(fds[1], shared, count, job, stops);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    started.push_back({pid, fds[0], {}, std::nullopt});
  }

  std::vector<pollfd> polled;
  std::vector<Worker*> polledWorker;
  char chunk[1 << 16];
  for (;;) {
    polled.clear();
    polledWorker.clear();
    for (Worker& worker : started) {
      if (worker.fd < 0) continue;
      polled.push_back({worker.fd, POLLIN, 0});
      polledWorker.push_back(&worker);
    }
    if (polled.empty()) break;
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t p = 0; p < polled.size(); ++p) {
      if (polled[p].revents == 0) continue;
      Worker& worker = *polledWorker[p];
      const ssize_t got = ::read(worker.fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ::close(worker.fd);
        worker.fd = -1;
        continue;
      }
      worker.received.append(chunk, static_cast<std::size_t>(got));
      TakeMessages(worker, results, done);
    }
  }
  for (Worker& worker : started) {
    if (worker.fd >= 0) ::close(worker.fd);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!clean && worker.running && !done[*worker.running]) results[*worker.running].failure = DescribeEnd(status);
  }
  std::vector<std::size_t> endedAt(groups);
  for (std::size_t g = 0; g < groups; ++g) endedAt[g] = shared.endedAt[g].load();
  ::munmap(memory, bytes);
  // Nothing started (no process could be made): play here rather than fail every job.
  if (started.empty()) return RunHere(count, job, stops);
  for (std::size_t i = 0; i < count; ++i) {
    // Jobs after the one that ended their group may or may not have run, as the workers
    // happened to race: none of them counts, so that any number of workers gives the same.
    if (i > endedAt[stops.GroupOf(i)]) {
      results[i] = {};
      results[i].ran = false;
    } else if (!done[i] && results[i].failure.empty()) {
      results[i].failure = "not run: the process running it stopped";
    }
  }
  return results;
}

#endif

}  // namespace

int ParallelRuns::DefaultWorkers() {
#ifdef __EMSCRIPTEN__
  return 1;  // no processes to fork in the browser's runtime: every run in this one
#else
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
}

std::vector<ParallelRuns::Result> ParallelRuns::Map(std::size_t count, int workers, const Job& job) {
  return MapUntil(count, workers, job, nullptr, nullptr);
}

std::vector<ParallelRuns::Result> ParallelRuns::MapUntil(std::size_t count, int workers, const Job& job,
                                                         const GroupOf& groupOf, const EndsGroup& endsGroup) {
  const Stops stops{&groupOf, &endsGroup};
  const int used = static_cast<int>(std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, workers))));
#ifdef TANDEM_PARALLEL_RUNS_FORK
  if (used > 1) return RunForked(count, used, job, stops);
#endif
  return RunHere(count, job, stops);
}

}  // namespace tandem
