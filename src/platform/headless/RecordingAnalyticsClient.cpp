/*
 * Answers the dependency check on the spot: an empty continuation is skipped, and the returned
 * future is already ready.
 */
#include "platform/headless/RecordingAnalyticsClient.h"

namespace tandem::platform {

std::future<void> RecordingAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> then) {
  if (then) then(status_);
  std::promise<void> done;
  done.set_value();
  return done.get_future();
}

}  // namespace tandem::platform
