#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/RemoteConfigClient.h"

namespace tandem::platform {

/// Remote settings read from a JSON file on this machine (an object of key: value), in
/// place of a server; nothing is asked of the network. A missing file holds no values, so
/// the defaults apply; a malformed one, or one the file rule refuses (a FIFO, a device,
/// a file past 64 KiB), fails the fetch and is reported once.
class LocalRemoteConfig final : public RemoteConfigClient {
 public:
  using Warn = std::function<void(const std::string&)>;
  /// Fetches allowed within kThrottleWindow before further ones are throttled; 5.
  static constexpr int kFetchesPerWindow = 5;
  /// Window of the fetch limit; one hour.
  static constexpr std::chrono::seconds kThrottleWindow{3600};

  /// `file` need not exist. `warn` gets the one line for a person about a bad file.
  LocalRemoteConfig(std::filesystem::path file, Warn warn);
  /// No file: every fetch finds no values.
  LocalRemoteConfig() = default;

  std::shared_future<TaskStatus> FetchAsync(Seconds cacheExpiration, std::function<void(TaskStatus)> done) override;
  [[nodiscard]] FetchInfo Info() const override;
  std::shared_future<bool> ActivateAsync() override;
  [[nodiscard]] std::int64_t GetLong(std::string_view key) const override;
  [[nodiscard]] std::string GetString(std::string_view key) const override;

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  /// The file's values, or nullopt when it is malformed or cannot be read (`warn`: say so).
  std::optional<Values> Read(bool warn) const;

  std::optional<std::filesystem::path> file_;
  Warn warn_;
  mutable std::mutex mutex_;
  FetchInfo info_;
  std::deque<std::chrono::system_clock::time_point> fetchTimes_;
  std::optional<Values> fetched_;
  Values active_;
  bool warned_ = false;
};

}  // namespace tandem::platform
