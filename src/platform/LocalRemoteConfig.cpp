/*
 * Serves settings from a local JSON file in two stages: FetchAsync reads the file into fetched_,
 * and ActivateAsync moves that set into active_, where the getters look. A fetch alone therefore
 * changes no value a caller sees. All work runs on the calling thread, and the returned futures
 * are already complete.
 */
#include "platform/LocalRemoteConfig.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::Read() const {
  Values values;
  if (!file_) return values;
  std::ifstream in(*file_, std::ios::binary);
  if (!in) return values;
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  try {
    const auto json = nlohmann::json::parse(text.str());
    if (!json.is_object()) {
      problem = "it must hold one object of setting names and values";
    } else {
      for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
          values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
          // Stored as JSON text: 5 becomes "5", which GetLong can parse, and true becomes "true",
          // for which it gives 0.
          values[key] = value.dump();
        } else {
          // One unusable value rejects the whole file, including the values already gathered.
          problem = "the value of \"" + key + "\" must be a number, text or true/false";
          break;
        }
      }
    }
  } catch (const nlohmann::json::parse_error& e) {
    problem = e.what();
  }
  if (problem.empty()) return values;
  // Runs while FetchAsync holds mutex_, so the callback must not call back into this client.
  if (warn_ && !warned_)
    warn_("the remote settings file " + file_->string() + " is malformed (" + problem +
          "); the game uses its default settings");
  return std::nullopt;
}

std::shared_future<TaskStatus> LocalRemoteConfig::FetchAsync(Seconds /*cacheExpiration*/,
                                                              std::function<void(TaskStatus)> done) {
  TaskStatus status = TaskStatus::Completed;
  {
    const std::lock_guard lock(mutex_);
    const auto now = std::chrono::system_clock::now();
    while (!fetchTimes_.empty() && now - fetchTimes_.front() >= kThrottleWindow) fetchTimes_.pop_front();
    if (static_cast<int>(fetchTimes_.size()) >= kFetchesPerWindow) {
      // The front is the oldest fetch still counted, so a slot frees one window after it: with
      // five fetches from 10:00 on, a sixth at 10:30 is refused until 11:00. The task status stays
      // Completed; only Info tells of the throttling.
      info_ = {FetchInfo::Status::Failure, FetchInfo::FailureReason::Throttled, fetchTimes_.front() + kThrottleWindow};
    } else {
      // Recorded before reading, so failed fetches count towards the limit too.
      fetchTimes_.push_back(now);
      auto values = Read();
      if (!values) warned_ = true;
      if (values) {
        fetched_ = std::move(values);
        info_ = {FetchInfo::Status::Success, FetchInfo::FailureReason::Invalid, {}};
      } else {
        info_ = {FetchInfo::Status::Failure, FetchInfo::FailureReason::Error, {}};
        status = TaskStatus::Failed;
      }
    }
  }
  // Called after the lock is released, so the callback may use Info or ActivateAsync at once.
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
  // Replaces the whole set: a key absent from the new values is gone, not kept from before.
  active_ = std::move(*fetched_);
  fetched_.reset();
  return Ready(true);
}

std::int64_t LocalRemoteConfig::GetLong(std::string_view key) const {
  const std::string text = GetString(key);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number that fits: "12" gives 12, while "12.5", "12 " and a missing
  // key give 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

std::string LocalRemoteConfig::GetString(std::string_view key) const {
  const std::lock_guard lock(mutex_);
  const auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

}  // namespace tandem::platform
