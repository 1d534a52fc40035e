#pragma once

#include <functional>
#include <future>
#include <string_view>

namespace tandem::platform {

/// Result of the client's start-up check: usable, or why not.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

/// "Available", "UnavailableDisabled", ...
[[nodiscard]] std::string_view DependencyStatusName(DependencyStatus status);

/// The analytics service's client, as far as the game uses it: a start-up check, the
/// collection switch, named events without parameters and user properties. Calls never
/// fail from the caller's point of view, and may come from any thread.
class AnalyticsClient {
 public:
  /// Name of the service's predefined event for the opening of the application.
  static constexpr std::string_view kAppOpenEvent = "app_open";

  virtual ~AnalyticsClient() = default;
  /// Checks that the client can work and runs `then` with the result on a worker
  /// thread. The future is ready once `then` has returned.
  virtual std::future<void> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace tandem::platform
