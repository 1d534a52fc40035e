#include "platform/headless/RecordingAnalyticsClient.h"

#include "platform/Worker.h"

namespace tandem::platform {

std::future<void> RecordingAnalyticsClient::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> then) {
  // On a worker as the real client's, but finished before this returns.
  auto worker = RunOnWorker([this, then = std::move(then)] {
    if (then) then(status_);
  });
  worker.wait();
  return worker;
}

}  // namespace tandem::platform
