#pragma once

#include <string_view>

namespace tandem::platform {

/// The analytics service's client, as far as the game uses it: named events without
/// parameters and user properties. Calls never fail from the caller's point of view.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace tandem::platform
