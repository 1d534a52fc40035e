/*
 * Turns events and user properties into JSON lines that pass through one funnel, Append, which
 * drops them, keeps them in memory or queues them for the file, by mode. The queue is emptied
 * either by a thread the client owns or by the thread that logged; a flag under the mutex lets one
 * thread write at a time, and the lock is released during file work. Start-up checks take the same
 * route: to the client's thread when there is one, otherwise straight on the caller. The
 * destructor drains what is left before the state goes away.
 */
#include "platform/services/LocalAnalyticsClient.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "platform/storage/FileRule.h"

#include "platform/Worker.h"

namespace tandem::platform {
namespace {

/// "2026-12-23T20:41:07.250Z": UTC, milliseconds.
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds, so the two parts belong to one instant;
  // strftime has no fraction, hence the separate three-digit suffix (7 ms becomes ".007Z").
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

// A future that is already ready, for checks that finished before the call returned.
std::future<void> Ready() {
  std::promise<void> done;
  done.set_value();
  return done.get_future();
}

}  // namespace

// Lives on the heap so that its address holds when the client is moved: the writer thread and the
// queued checks refer to it directly.
struct LocalAnalyticsClient::State {
  Mode mode;
  std::filesystem::path file;
  std::size_t rotateBytes;
  Writer writer;
  Warn warn;

  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by the mutex:
  bool collecting = true;
  std::vector<std::string> queue;
  /// Some thread is writing lines it took off the queue.
  bool writing = false;
  bool stopping = false;
  /// Start-up checks for the writer thread.
  std::vector<std::function<void()>> checks;
  std::vector<std::string> memory;
  std::size_t memoryBytes = 0;
  // Touched only by the thread that writes:
  bool warned = false;

  std::thread thread;

  State(Mode m, std::filesystem::path f, std::size_t rotate, Writer w, Warn wn)
      : mode(m), file(std::move(f)), rotateBytes(rotate), writer(w), warn(std::move(wn)) {}

  // Passes on the first message and swallows later ones, so a file that stays unwritable is not
  // reported for each batch.
  void Tell(const std::string& message) {
    if (warn && !warned) warn(message + "; usage is not logged");
    warned = true;
  }

  [[nodiscard]] DependencyStatus Check() {
    if (mode == Mode::Off) return DependencyStatus::UnavailableDisabled;
    if (mode == Mode::Memory) return DependencyStatus::Available;
    std::error_code ec;
    const auto folder = file.parent_path();
    // A bare file name has an empty parent path and skips this test. With the error code given, a
    // failing lookup counts as no directory instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return DependencyStatus::UnavailableMissing;
    const auto opened = FileRule::Write(file, FileKind::Analytics, FileRule::WriteMode::Append);
    if (opened.file) return DependencyStatus::Available;
    Tell(opened.problem.message);
    return opened.problem.what == FileRule::Problem::What::NotRegular ? DependencyStatus::UnavailableInvalid
                                                                      : DependencyStatus::UnavailablePermission;
  }

  /// Opens the file for appending, ending a line cut short; null (said once) when it cannot.
  std::unique_ptr<FileRule::Output> Open(std::uint64_t& size) {
    auto opened = FileRule::Write(file, FileKind::Analytics, FileRule::WriteMode::Append);
    if (!opened.file) {
      Tell(opened.problem.message);
      return nullptr;
    }
    size = opened.file->SizeAtOpen();
    // An empty file needs no line break; an added one is counted so that the rotation sum stays
    // exact.
    if (size > 0 && opened.file->LastByteAtOpen() != '\n') {
      *opened.file << '\n';
      ++size;
    }
    return std::move(opened.file);
  }

  /// Appends `lines`, each with its own write so that a kill cuts at most one; called
  /// with no lock held, by one thread at a time.
  void Write(const std::vector<std::string>& lines) {
    std::uint64_t size = 0;
    auto out = Open(size);
    for (const std::string& line : lines) {
      if (!out) return;
      const std::size_t bytes = line.size() + 1;
      // With a bound of 100 and 90 bytes in the file, a 9-character line (10 with its break) still
      // fits, while a 10-character one moves the file away first. The size > 0 test lets a line
      // longer than the bound go into an empty file instead of rotating it.
      if (size > 0 && size + bytes > rotateBytes) {
        out.reset();
        auto old = file;
        old += ".1";
        std::error_code ec;
        std::filesystem::rename(file, old, ec);  // a failed move keeps appending to the one file
        // Sets size afresh: that of the new file, or of the old one when the move failed.
        out = Open(size);
        if (!out) return;
      }
      *out << line << '\n';
      // A failed write gives up the rest of this batch, which is already off the queue; the next
      // batch opens the file again.
      if (!out->Finish()) {
        Tell("cannot write the analytics log " + file.string());
        return;
      }
      size += bytes;
    }
  }

  /// Writes the queue out to its end, letting the lock go while it writes; called holding it.
  void WriteQueued(std::unique_lock<std::mutex>& lock) {
    // Stays true while the lock is released below, which is what keeps a second thread from
    // writing alongside.
    writing = true;
    while (!queue.empty()) {
      // Takes the whole batch at once, so other threads can queue into an empty vector meanwhile;
      // the loop then picks up what they added.
      const std::vector<std::string> lines = std::exchange(queue, {});
      lock.unlock();
      Write(lines);
      lock.lock();
    }
    writing = false;
    changed.notify_all();
  }

  /// The caller writes the queue out, unless another thread is doing so already (then it
  /// writes this caller's line too, without anyone waiting for anyone).
  void WriteQueueHere() {
    std::unique_lock lock(mutex);
    if (!writing) WriteQueued(lock);
  }

  /// The writer thread: start-up checks and queued lines until told to stop, the queue
  /// written out to its end.
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || !queue.empty() || !checks.empty(); });
      // Checks come before lines and stopping comes last, so both lists are empty when the thread
      // leaves.
      if (!checks.empty()) {
        const auto jobs = std::exchange(checks, {});
        lock.unlock();
        // Run without the lock because a check's callback may log, and Append locks this same
        // non-recursive mutex.
        for (const auto& job : jobs) job();
        lock.lock();
      } else if (!queue.empty()) {
        WriteQueued(lock);
      } else if (stopping) {
        return;
      }
    }
  }
};

LocalAnalyticsClient::LocalAnalyticsClient(std::unique_ptr<State> state) : state_(std::move(state)) {
  // A build without threads (the web page) writes on the caller's thread instead.
  if (kHasWorkerThreads && state_->mode == Mode::File && state_->writer == Writer::Thread)
    state_->thread = std::thread([s = state_.get()] { s->Run(); });
}

LocalAnalyticsClient::LocalAnalyticsClient(LocalAnalyticsClient&& other) noexcept = default;

LocalAnalyticsClient::~LocalAnalyticsClient() {
  // A moved-from client has no state and nothing to finish.
  if (!state_) return;
  if (state_->thread.joinable()) {
    {
      // Set under the mutex so that the change cannot fall between the writer's test of its
      // condition and its going to sleep, which would lose the wake-up and hang the join.
      const std::lock_guard lock(state_->mutex);
      state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->thread.join();
  } else {
    state_->WriteQueueHere();
  }
}

LocalAnalyticsClient LocalAnalyticsClient::ToFile(std::filesystem::path file, std::size_t rotateBytes, Writer writer,
                                                  Warn warn) {
  return LocalAnalyticsClient(
      std::make_unique<State>(Mode::File, std::move(file), rotateBytes, writer, std::move(warn)));
}

LocalAnalyticsClient LocalAnalyticsClient::InMemory(std::size_t rotateBytes) {
  return LocalAnalyticsClient(
      std::make_unique<State>(Mode::Memory, std::filesystem::path(), rotateBytes, Writer::Caller, Warn{}));
}

LocalAnalyticsClient LocalAnalyticsClient::Off() {
  return LocalAnalyticsClient(std::make_unique<State>(Mode::Off, std::filesystem::path(), 0, Writer::Caller, Warn{}));
}

std::future<void> LocalAnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
  State& state = *state_;
  if (!state.thread.joinable()) {
    const DependencyStatus status = state.Check();
    if (then) then(status);
    return Ready();
  }
  // Shared because std::function needs a copyable callable and a promise can only be moved.
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  {
    const std::lock_guard lock(state.mutex);
    state.checks.emplace_back([&state, then = std::move(then), done] {
      const DependencyStatus status = state.Check();
      if (then) then(status);
      done->set_value();
    });
  }
  state.changed.notify_all();
  return finished;
}

// Affects lines appended from now on; those already queued are still written.
void LocalAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
  const std::lock_guard lock(state_->mutex);
  state_->collecting = enabled;
}

void LocalAnalyticsClient::LogEvent(std::string_view name) {
  // The ordered type keeps the keys as listed, time first. The compact dump escapes line breaks
  // inside strings, so a record stays on one line.
  nlohmann::ordered_json line{
      {"time", UtcNow()}, {"event", std::string(name)}, {"parameters", nlohmann::ordered_json::object()}};
  Append(line.dump());
}

void LocalAnalyticsClient::SetUserProperty(std::string_view name, std::string_view value) {
  nlohmann::ordered_json line{{"time", UtcNow()},
                              {"user_property", std::string(name)},
                              {"parameters", {{"value", std::string(value)}}}};
  Append(line.dump());
}

std::vector<std::string> LocalAnalyticsClient::MemoryLines() const {
  const std::lock_guard lock(state_->mutex);
  return state_->memory;
}

void LocalAnalyticsClient::Flush() {
  State& state = *state_;
  if (!state.thread.joinable()) state.WriteQueueHere();
  std::unique_lock lock(state.mutex);
  // An empty queue is not enough: a batch leaves it before it is written, so the flag must be down
  // too.
  state.changed.wait(lock, [&state] { return state.queue.empty() && !state.writing; });
}

void LocalAnalyticsClient::Append(std::string line) {
  State& state = *state_;
  {
    const std::lock_guard lock(state.mutex);
    if (state.mode == Mode::Off || !state.collecting) return;
    if (state.mode == Mode::Memory) {
      state.memoryBytes += line.size() + 1;
      state.memory.push_back(std::move(line));
      std::size_t drop = 0;
      // With a bound of 100, three lines of 39 characters count 120, so the oldest goes and 80
      // remain. The newest line is kept even when it alone exceeds the bound.
      while (state.memoryBytes > state.rotateBytes && drop + 1 < state.memory.size())
        state.memoryBytes -= state.memory[drop++].size() + 1;
      state.memory.erase(state.memory.begin(), state.memory.begin() + static_cast<std::ptrdiff_t>(drop));
      return;
    }
    state.queue.push_back(std::move(line));
  }
  if (state.thread.joinable())
    state.changed.notify_all();
  else
    state.WriteQueueHere();
}

}  // namespace tandem::platform
