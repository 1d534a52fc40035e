#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AnalyticsClient.h"

namespace tandem::platform {

/// Analytics that stay on the player's machine: each event or user property becomes one
/// JSON line (time, name, parameters) appended to a file, or kept in memory when there is
/// no file. Nothing is sent anywhere. When the file would pass kRotateBytes it is moved
/// to NAME.1 (replacing the one before) and a new file begins.
///
/// The file is opened by the file rule for every batch of lines, and no lock is held
/// while it is opened or written: a call from the frame thread only queues its line, so
/// a file that cannot be written (a FIFO, a full disk) never holds up a frame. A file
/// whose last line was cut short (a killed writer, foreign bytes) is ended with a line
/// break first, so that every line the client writes stays whole.
class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  /// Size at which the log starts over, bytes; 1 MiB.
  static constexpr std::size_t kRotateBytes = 1024 * 1024;
  /// Name of the file beside the preference file.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Who writes the file. Caller: the thread that logs, before the call returns, and the
  /// start-up check runs on the caller too (a headless run starts no thread of its own).
  /// Thread: a writer thread of the client's own, which runs the start-up check as well
  /// (the window: the frame thread only queues).
  enum class Writer { Caller, Thread };
  /// Gets the one message about a file that cannot be written.
  using Warn = std::function<void(const std::string&)>;

  /// Appends to `file`.
  static LocalAnalyticsClient ToFile(std::filesystem::path file, std::size_t rotateBytes = kRotateBytes,
                                     Writer writer = Writer::Caller, Warn warn = {});
  /// Keeps the lines in memory, the oldest dropped past `rotateBytes`.
  static LocalAnalyticsClient InMemory(std::size_t rotateBytes = kRotateBytes);
  /// Keeps nothing; the start-up check reports the client disabled.
  static LocalAnalyticsClient Off();

  LocalAnalyticsClient(LocalAnalyticsClient&& other) noexcept;
  LocalAnalyticsClient& operator=(LocalAnalyticsClient&&) = delete;
  /// Writes what is still queued; a writer thread ends here.
  ~LocalAnalyticsClient() override;

  /// The check (can the file be written?) and `then` run on the writer (see Writer).
  std::future<void> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  /// The lines kept in memory (none when writing to a file).
  [[nodiscard]] std::vector<std::string> MemoryLines() const;
  /// Waits until every line queued so far is written (a writer thread's are written later).
  void Flush();

 private:
  enum class Mode { File, Memory, Off };
  struct State;
  explicit LocalAnalyticsClient(std::unique_ptr<State> state);
  void Append(std::string line);

  std::unique_ptr<State> state_;
};

}  // namespace tandem::platform
