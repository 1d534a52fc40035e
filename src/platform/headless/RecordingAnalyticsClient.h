#pragma once

#include <string>
#include <vector>

#include "platform/AnalyticsClient.h"

namespace tandem::platform {

/// Keeps every call in order, as "event NAME" or "property NAME=VALUE": for tests and
/// for runs with no analytics service.
class RecordingAnalyticsClient final : public AnalyticsClient {
 public:
  void LogEvent(std::string_view name) override { calls_.push_back("event " + std::string(name)); }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    calls_.push_back("property " + std::string(name) + "=" + std::string(value));
  }
  [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace tandem::platform
