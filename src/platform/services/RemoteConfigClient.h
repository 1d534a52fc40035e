#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <string_view>

#include "platform/Seconds.h"

namespace tandem::platform {

/// How an asynchronous operation ended.
enum class TaskStatus { Completed, Failed, Cancelled };

/// What the service knows of the last fetch.
struct FetchInfo {
  enum class Status { Success, Failure, Pending };
  enum class FailureReason { Invalid, Throttled, Error };
  Status lastFetchStatus = Status::Pending;
  FailureReason failureReason = FailureReason::Invalid;
  /// When fetching is allowed again after a throttled fetch.
  std::chrono::system_clock::time_point throttledEndTime{};
};

/// The remote-configuration service's client, as far as the game uses it: fetch, read
/// what the fetch found, activate it, and read the active values. Calls may come from
/// any thread.
class RemoteConfigClient {
 public:
  virtual ~RemoteConfigClient() = default;
  /// Starts a fetch that may use a cached result no older than `cacheExpiration`.
  /// `done` runs once, when the fetch is over, on whichever thread finished it.
  virtual std::shared_future<TaskStatus> FetchAsync(Seconds cacheExpiration,
                                                    std::function<void(TaskStatus)> done) = 0;
  [[nodiscard]] virtual FetchInfo Info() const = 0;
  /// Makes the fetched values the active ones; true once done.
  virtual std::shared_future<bool> ActivateAsync() = 0;
  /// The active value of `key` as a whole number; 0 when missing or not a whole number.
  [[nodiscard]] virtual std::int64_t GetLong(std::string_view key) const = 0;
  /// The active value of `key` as text; empty when missing.
  [[nodiscard]] virtual std::string GetString(std::string_view key) const = 0;
};

}  // namespace tandem::platform
