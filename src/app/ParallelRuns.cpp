/*
 * Runs numbered jobs and returns their results by index, in forked processes where the platform
 * has them and otherwise one after another in the caller. Workers claim indexes from a counter in
 * shared memory and send each result back through their own pipe; the parent polls the pipes,
 * rebuilds the messages and then reaps the processes. A job that crashes therefore costs its own
 * result, while the other workers carry on with the rest.
 */
#include "app/ParallelRuns.h"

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

// Runs the jobs in the calling process, so here a crash in a job ends the caller too.
std::vector<ParallelRuns::Result> RunHere(std::size_t count, const ParallelRuns::Job& job) {
  std::vector<ParallelRuns::Result> results(count);
  for (std::size_t i = 0; i < count; ++i) results[i].value = job(i);
  return results;
}

#ifdef TANDEM_PARALLEL_RUNS_FORK

using Counter = std::atomic<std::size_t>;
// An atomic that needs a lock may keep it in memory private to each process, where it would guard
// nothing between them.
static_assert(Counter::is_always_lock_free, "the job counter is shared between processes");

/// One message on a worker's pipe: a job's index and the length of its result, which
/// follows; kStarted instead of a length says the job has begun, so that a worker that
/// dies names the job it died in.
struct FrameHeader {
  std::uint64_t index;
  std::uint64_t length;
};
// The largest 64-bit value, which no real result length reaches.
constexpr std::uint64_t kStarted = ~std::uint64_t{0};

// A write to a pipe may take fewer bytes than asked or be interrupted by a signal, so it goes on
// until all are out.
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

[[noreturn]] void WorkerMain(int fd, Counter& next, std::size_t count, const ParallelRuns::Job& job) {
#ifdef __linux__
  // A worker left behind by a killed tool (a check's timeout) must not play on.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  for (;;) {
    // The atomic step gives each index to one worker only, and a fast worker simply takes more of
    // them.
    const std::size_t i = next.fetch_add(1);
    if (i >= count) break;
    // Sent before the job runs; sent later, a crash inside the job couldn't be tied to its index.
    if (!WriteFrame(fd, i, kStarted, {})) break;
    const std::string value = job(i);
    if (!WriteFrame(fd, i, value.size(), value)) break;
  }
  ::close(fd);
  // No exit handlers and no flushing of buffers copied from the parent: they are its own.
  ::_exit(0);
}

// The parent's view of one child: `fd` is the read end and -1 once closed, `received` holds bytes
// not yet taken as messages, and `running` is the job begun but not finished.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string received;
  std::optional<std::size_t> running;
};

/// Takes every whole message off the front of `worker.received`.
void TakeMessages(Worker& worker, std::vector<ParallelRuns::Result>& results, std::vector<bool>& done) {
  // Reads don't respect message borders. A job with a 5-byte result sends 16 bytes to say it
  // began, then 16 + 5; if only 18 of those 21 have come, they stay in `received` for the next
  // call.
  std::size_t at = 0;
  while (worker.received.size() - at >= sizeof(FrameHeader)) {
    FrameHeader header;
    // Copied out because the header may start at any byte of the buffer, whatever its alignment.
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

std::vector<ParallelRuns::Result> RunForked(std::size_t count, int workers, const ParallelRuns::Job& job) {
  // Shared and anonymous, so the counter stays one and the same after each fork; an ordinary
  // variable would be copied, and every worker would run every job.
  void* shared = ::mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return RunHere(count, job);
  Counter& next = *new (shared) Counter(0);

  std::vector<ParallelRuns::Result> results(count);
  std::vector<bool> done(count, false);
  std::vector<Worker> started;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    // Running out of pipes or processes only ends the starting: the workers already made share all
    // the jobs through the counter.
    if (::pipe(fds) != 0) break;
    // The parent closes its write end before the next fork, so no later worker inherits it and a
    // worker's end shows as end of file on its pipe.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // Never returns, so a child can't reach the parent's loop below.
      WorkerMain(fds[1], next, count, job);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    started.push_back({pid, fds[0], {}, std::nullopt});
  }

  std::vector<pollfd> polled;
  // Matches `polled` entry by entry. The pointers hold because `started` no longer grows.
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
      // Any event leads to a read, a hang-up too: what is left in the pipe comes first, then the 0
      // that closes it.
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
    // Still open only if polling failed. Closing it before the wait makes a worker's further
    // writes fail, so it can't block on a full pipe while the parent waits for it.
    if (worker.fd >= 0) ::close(worker.fd);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Blames only the job that was under way; results that arrived before the crash are kept.
    if (!clean && worker.running && !done[*worker.running]) results[*worker.running].failure = DescribeEnd(status);
  }
  // Nothing started (no process could be made): play here rather than fail every job.
  if (started.empty()) {
    ::munmap(shared, sizeof(Counter));
    return RunHere(count, job);
  }
  ::munmap(shared, sizeof(Counter));
  // Covers jobs nobody finished or reported. If two workers die in jobs 0 and 1 of five, jobs 2 to
  // 4 get this message.
  for (std::size_t i = 0; i < count; ++i) {
    if (!done[i] && results[i].failure.empty()) results[i].failure = "not run: the process running it stopped";
  }
  return results;
}

#endif

}  // namespace

// The library may answer 0 when it can't tell, hence at least 1.
int ParallelRuns::DefaultWorkers() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

std::vector<ParallelRuns::Result> ParallelRuns::Map(std::size_t count, int workers, const Job& job) {
  // No more workers than jobs, and at least one asked for: 3 jobs with 8 workers use 3, and 3 jobs
  // with 0 workers use 1.
  const int used = static_cast<int>(std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, workers))));
#ifdef TANDEM_PARALLEL_RUNS_FORK
  if (used > 1) return RunForked(count, used, job);
#endif
  return RunHere(count, job);
}

}  // namespace tandem
