#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsClient.h"

namespace tandem::platform {

/// Analytics that stay on the player's machine: each event or user property becomes one
/// JSON line (time, name, parameters) appended to a file, or kept in memory when there is
/// no file. Nothing is sent anywhere. When the file would pass kRotateBytes it is moved
/// to NAME.1 (replacing the one before) and a new file begins.
class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  /// Size at which the log starts over, bytes; 1 MiB.
  static constexpr std::size_t kRotateBytes = 1024 * 1024;
  /// Name of the file beside the preference file.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Appends to `file`.
  static LocalAnalyticsClient ToFile(std::filesystem::path file, std::size_t rotateBytes = kRotateBytes);
  /// Keeps the lines in memory, the oldest dropped past `rotateBytes`.
  static LocalAnalyticsClient InMemory(std::size_t rotateBytes = kRotateBytes);
  /// Keeps nothing; the start-up check reports the client disabled.
  static LocalAnalyticsClient Off();

  LocalAnalyticsClient(LocalAnalyticsClient&& other) noexcept;

  /// The check (can the file be written?) and `then` run on a worker thread.
  std::future<void> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  /// The lines kept in memory (none when writing to a file).
  [[nodiscard]] std::vector<std::string> MemoryLines() const;

 private:
  enum class Mode { File, Memory, Off };
  LocalAnalyticsClient(Mode mode, std::optional<std::filesystem::path> file, std::size_t rotateBytes);
  void Append(const std::string& line);
  [[nodiscard]] DependencyStatus Check() const;

  Mode mode_;
  std::optional<std::filesystem::path> file_;
  std::size_t rotateBytes_;
  mutable std::mutex mutex_;
  bool collecting_ = true;
  std::vector<std::string> memory_;
  std::size_t memoryBytes_ = 0;
};

}  // namespace tandem::platform
