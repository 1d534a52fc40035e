#pragma once

#include <atomic>
#include <future>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsClient.h"
#include "platform/scene/Component.h"
#include "platform/scene/FrameThreadQueue.h"
#include "platform/Log.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/SingleInstance.h"

namespace tandem {

/// The game's gateway to the analytics and remote-configuration services. At start-up
/// it checks the client, turns collection on, reports the app opening and fetches the
/// remote settings. Lives for the whole run.
class FirebaseManager : public platform::Component {
 public:
  /// Name of the user property that carries the furthest level reached.
  static constexpr std::string_view level_user_property = "lv_user";
  /// The one remote setting the game reads; only logged.
  static constexpr std::string_view kTimeShowAdKey = "game_time_show_ad";

  inline static platform::SingleInstance<FirebaseManager, platform::RemoveNewer> instance;

  FirebaseManager(platform::GameObject& owner, platform::AnalyticsClient& client,
                  platform::RemoteConfigClient& remoteConfig);
  /// Waits for a start-up check still running on its worker thread.
  ~FirebaseManager() override;

  void OnCreate() override;
  /// Starts the client check; its continuation runs on a worker thread.
  void OnFirstFrame() override;
  /// Runs what the worker thread and the fetch handed to the frame loop.
  void OnFrame() override;

  /// Sends a named event without parameters; does not wait for the start-up check.
  void LogEvent(std::string_view evt);
  /// Logs "NAME va VALUE", then sets the user property.
  void SetUserProperty(std::string_view property, std::string_view parameter);
  /// The remote value of `cfgName` as text.
  [[nodiscard]] std::string GetConfigData(std::string_view cfgName) const;
  /// Logs "Fetching data..." and fetches with no cache; the completion runs on the frame loop.
  std::shared_future<platform::TaskStatus> FetchDataAsync();
  /// True once the start-up check's continuation has returned.
  [[nodiscard]] bool DependencyCheckDone() const;

  /// Written by the check's continuation on the worker thread.
  std::atomic<platform::DependencyStatus> dependencyStatus{platform::DependencyStatus::UnavailableOther};

 private:
  /// The check's continuation, on the worker thread: touches only the client, the status
  /// and the queue to the frame loop.
  void OnDependencyCheck(platform::DependencyStatus status);
  void FetchComplete(platform::TaskStatus status);
  void GetData();
  /// Logs from any thread by way of the frame loop, in order with the rest.
  void LogLater(platform::LogLevel level, std::string message);

  platform::AnalyticsClient& client_;
  platform::RemoteConfigClient& remoteConfig_;
  platform::FrameThreadQueue frameQueue_;
  std::future<void> dependencyCheck_;
};

}  // namespace tandem
