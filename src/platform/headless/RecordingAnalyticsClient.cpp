/*
 * Hands the stored status to the continuation on a short-lived thread and waits for it, so the
 * returned future is already complete.
 */
#include "platform/headless/RecordingAnalyticsClient.h"

#include <thread>

namespace tandem::platform {

std::future<void> RecordingAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> then) {
  std::thread worker([this, then = std::move(then)] {
    if (then) then(status_);
  });
  worker.join();
  std::promise<void> done;
  done.set_value();
  return done.get_future();
}

}  // namespace tandem::platform
