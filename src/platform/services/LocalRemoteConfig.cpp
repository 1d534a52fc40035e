/*
 * Serves settings from a JSON file in two stages. A fetch reads the file into a staged map,
 * activation moves that map over the active one, and the getters look in the active map alone, so
 * new values stay unseen until ActivateAsync runs. One mutex guards both maps, the fetch times and
 * the last result, while the file itself is read outside it. The work is done before each call
 * returns, so the futures handed back are already ready.
 */
#include "platform/services/LocalRemoteConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/storage/FileRule.h"
#include "platform/PrintableText.h"

namespace tandem::platform {
namespace {

template <class T>
std::shared_future<T> Ready(T value) {
  std::promise<T> promise;
  promise.set_value(value);
  return promise.get_future().share();
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file, Warn warn)
    : file_(std::move(file)), warn_(std::move(warn)) {}

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::Read(bool warn) const {
  Values values;
  if (!file_) return values;
  const auto read = FileRule::Read(*file_, FileKind::RemoteConfig);
  if (!read.bytes && read.problem.what == FileRule::Problem::What::Missing) return values;
  // Non-empty text here marks failure. One unusable value drops the whole file, including values
  // already collected, so settings are not half applied.
  std::string problem;
  const char* verdict = "is malformed";
  if (!read.bytes) {
    problem = read.problem.reason;
    verdict = "cannot be used";
  } else {
    try {
      const auto json = nlohmann::json::parse(*read.bytes);
      if (!json.is_object()) {
        problem = "it must hold one object of setting names and values";
      } else {
        for (const auto& [key, value] : json.items()) {
          if (value.is_string()) {
            values[key] = value.get<std::string>();
          } else if (value.is_number() || value.is_boolean()) {
            // dump() gives the JSON text, so 5 is kept as "5" and true as "true".
            values[key] = value.dump();
          } else {
            problem = "the value of \"" + key + "\" must be a number, text or true/false";
            break;
          }
        }
      }
    } catch (const nlohmann::json::exception& e) {
      problem = e.what();
    }
  }
  if (problem.empty()) return values;
  // The file's bytes may be anything: the message quotes them printably.
  if (warn_ && warn)
    warn_("the remote settings file " + Printable(file_->string()) + " " + verdict + " (" + Printable(problem) +
          "); the game uses its default settings");
  return std::nullopt;
}

std::shared_future<TaskStatus> LocalRemoteConfig::FetchAsync(Seconds /*cacheExpiration*/,
                                                              std::function<void(TaskStatus)> done) {
  TaskStatus status = TaskStatus::Completed;
  bool throttled = false;
  bool warn = false;
  {
    const std::lock_guard lock(mutex_);
    const auto now = std::chrono::system_clock::now();
    while (!fetchTimes_.empty() && now - fetchTimes_.front() >= kThrottleWindow) fetchTimes_.pop_front();
    // With 5 fetches in the past hour, the sixth is refused until the oldest is an hour old.
    // Refused calls are not recorded, so retrying does not push that moment back.
    throttled = static_cast<int>(fetchTimes_.size()) >= kFetchesPerWindow;
    if (throttled) {
      info_ = {FetchInfo::Status::Failure, FetchInfo::FailureReason::Throttled, fetchTimes_.front() + kThrottleWindow};
    } else {
      fetchTimes_.push_back(now);
      warn = !warned_;
    }
  }
  if (!throttled) {
    // Read with no lock held: whatever the file turns out to be, no other call waits on it.
    auto values = Read(warn);
    const std::lock_guard lock(mutex_);
    if (values) {
      fetched_ = std::move(values);
      info_ = {FetchInfo::Status::Success, FetchInfo::FailureReason::Invalid, {}};
    } else {
      warned_ = true;
      info_ = {FetchInfo::Status::Failure, FetchInfo::FailureReason::Error, {}};
      status = TaskStatus::Failed;
    }
  }
  // The lock is released by now, so the callback may call Info or ActivateAsync without deadlock.
  if (done) done(status);
  return Ready(status);
}

FetchInfo LocalRemoteConfig::Info() const {
  const std::lock_guard lock(mutex_);
  return info_;
}

std::shared_future<bool> LocalRemoteConfig::ActivateAsync() {
  const std::lock_guard lock(mutex_);
  if (!fetched_) return Ready(false);
  active_ = std::move(*fetched_);
  // A moved-from optional still holds a value. Without the reset a second activation would
  // overwrite the active settings with the emptied map.
  fetched_.reset();
  return Ready(true);
}

std::int64_t LocalRemoteConfig::GetLong(std::string_view key) const {
  // The whole text must parse: "12" gives 12, while "12.5", "true", an empty text or a number past
  // 64 bits gives 0.
  const std::string text = GetString(key);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

std::string LocalRemoteConfig::GetString(std::string_view key) const {
  const std::lock_guard lock(mutex_);
  const auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

}  // namespace tandem::platform
