#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/services/AnalyticsClient.h"

namespace tandem::platform {

/// Keeps every call in order, as "event NAME", "property NAME=VALUE" or "collection on":
/// for tests and for runs with no analytics service.
class RecordingAnalyticsClient final : public AnalyticsClient {
 public:
  /// The check's result; Available unless a test asks for another.
  explicit RecordingAnalyticsClient(DependencyStatus status = DependencyStatus::Available) : status_(status) {}

  /// The continuation runs on the calling thread before this returns, so that its calls
  /// always land at the same place, runs stay repeatable and a headless run starts no
  /// thread of its own.
  std::future<void> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override {
    Record(enabled ? "collection on" : "collection off");
  }
  void LogEvent(std::string_view name) override { Record("event " + std::string(name)); }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    Record("property " + std::string(name) + "=" + std::string(value));
  }
  /// Read only while no other thread calls in.
  [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() {
    const std::lock_guard lock(mutex_);
    calls_.clear();
  }

 private:
  void Record(std::string call) {
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  DependencyStatus status_;
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace tandem::platform
