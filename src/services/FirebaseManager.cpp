/*
 * Start-up runs across two threads. The first frame starts the dependency check, whose
 * continuation on a worker thread stores the status, reports the app opening and starts the fetch.
 * Log lines and the fetch's completion are posted to frameQueue_, which OnFrame drains, so the
 * runtime's logger is used from the frame loop. LogEvent and SetUserProperty go straight to the
 * client and do not look at the check's result.
 */
#include "services/FirebaseManager.h"

#include <chrono>
#include <ctime>

#include "platform/DecimalText.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"

namespace tandem {

using platform::ShortestDecimal;

namespace {

/// "2026-12-23 21:05:00" in UTC.
std::string DateTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  // gmtime_r fills the caller's own struct, where gmtime would return a buffer shared between
  // threads.
  gmtime_r(&t, &utc);
  // A date with a four-digit year takes 19 characters and the terminator, so 32 is enough.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace

FirebaseManager::FirebaseManager(platform::GameObject& owner, platform::AnalyticsClient& client,
                                 platform::RemoteConfigClient& remoteConfig)
    : Component(owner), client_(client), remoteConfig_(remoteConfig) {}

FirebaseManager::~FirebaseManager() {
  // The continuation refers to this manager: it must be over before the manager goes.
  if (dependencyCheck_.valid()) dependencyCheck_.wait();
  instance.Release(*this);
}

void FirebaseManager::OnCreate() { instance.Claim(*this); }

void FirebaseManager::OnFirstFrame() {
  dependencyCheck_ =
      client_.CheckAndFixDependenciesAsync([this](platform::DependencyStatus status) { OnDependencyCheck(status); });
}

void FirebaseManager::OnFrame() { frameQueue_.Drain(); }

bool FirebaseManager::DependencyCheckDone() const {
  // A zero wait only polls and never blocks the frame. Before the first frame the future is not
  // valid, and waiting on it would be undefined, hence the test in front.
  return dependencyCheck_.valid() && dependencyCheck_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void FirebaseManager::OnDependencyCheck(platform::DependencyStatus status) {
  // Atomic, as other threads may read the status while this worker writes it.
  dependencyStatus.store(status);
  if (status != platform::DependencyStatus::Available) {
    // Without the dependencies the start-up ends here: collection is not turned on, no app-open
    // event goes out and nothing is fetched.
    LogLater(platform::LogLevel::Error, "Could not resolve all Firebase dependencies: " +
                                            std::string(platform::DependencyStatusName(status)));
    return;
  }
  client_.SetAnalyticsCollectionEnabled(true);
  client_.LogEvent(platform::AnalyticsClient::kAppOpenEvent);
  FetchDataAsync();
}

std::shared_future<platform::TaskStatus> FirebaseManager::FetchDataAsync() {
  LogLater(platform::LogLevel::Info, "Fetching data...");
  return remoteConfig_.FetchAsync(platform::Seconds{0.0}, [this](platform::TaskStatus status) {
    // Posted rather than called, so that FetchComplete, which logs directly, runs inside OnFrame's
    // drain whatever thread reports the status.
    frameQueue_.Post([this, status] { FetchComplete(status); });
  });
}

void FirebaseManager::FetchComplete(platform::TaskStatus status) {
  const auto& log = runtime().Logger();
  // The task's status is only logged; what happens next depends on lastFetchStatus, read below
  // from the client.
  switch (status) {
    case platform::TaskStatus::Cancelled: log.Info("Fetch canceled."); break;
    case platform::TaskStatus::Failed: log.Info("Fetch encountered an error."); break;
    case platform::TaskStatus::Completed: log.Info("Fetch completed successfully!"); break;
  }
  const platform::FetchInfo info = remoteConfig_.Info();
  using Status = platform::FetchInfo::Status;
  using Reason = platform::FetchInfo::FailureReason;
  switch (info.lastFetchStatus) {
    case Status::Success:
      // Not waited for: the read below sees whatever is active at this moment.
      (void)remoteConfig_.ActivateAsync();
      GetData();
      break;
    case Status::Failure:
      // Failure reasons other than these two leave no line of their own in the log.
      if (info.failureReason == Reason::Throttled) {
        log.Info("Fetch throttled until " + DateTimeText(info.throttledEndTime));
      } else if (info.failureReason == Reason::Error) {
        log.Info("Fetch failed for unknown reason");
      }
      break;
    case Status::Pending: log.Info("Latest Fetch call still pending."); break;
  }
}

void FirebaseManager::GetData() {
  const auto value = static_cast<float>(remoteConfig_.GetLong(kTimeShowAdKey));
  runtime().Logger().Info("Time_Show_Ads: " + ShortestDecimal(value));
}

std::string FirebaseManager::GetConfigData(std::string_view cfgName) const { return remoteConfig_.GetString(cfgName); }

void FirebaseManager::LogLater(platform::LogLevel level, std::string message) {
  // The message moves into the closure, because the caller's string is gone by the time the queue
  // drains.
  frameQueue_.Post([this, level, message = std::move(message)] {
    const auto& log = runtime().Logger();
    level == platform::LogLevel::Error ? log.Error(message) : log.Info(message);
  });
}

void FirebaseManager::LogEvent(std::string_view evt) { client_.LogEvent(evt); }

void FirebaseManager::SetUserProperty(std::string_view property, std::string_view parameter) {
  // Logs at once instead of through the queue, so this belongs on the frame loop's thread.
  runtime().Logger().Info(std::string(property) + " va " + std::string(parameter));
  client_.SetUserProperty(property, parameter);
}

}  // namespace tandem
