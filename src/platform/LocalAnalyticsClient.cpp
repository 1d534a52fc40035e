/*
 * Writes analytics as JSON lines to a file or a bounded list in memory, or drops them. The factory
 * functions fix the mode; LogEvent and SetUserProperty each build a line and hand it to Append,
 * which applies the mode, the collection switch and the size limit. One mutex guards the switch,
 * the stored lines and the file, so calls may come from several threads.
 */
#include "platform/LocalAnalyticsClient.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/Worker.h"

namespace tandem::platform {
namespace {

/// "2026-12-23T20:41:07.250Z": UTC, milliseconds.
std::string UtcNow() {
  // Seconds and milliseconds come from one clock reading, so they belong to the same instant.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Continues where strftime stopped, after 19 characters, with a part such as ".250Z".
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

LocalAnalyticsClient::LocalAnalyticsClient(Mode mode, std::optional<std::filesystem::path> file,
                                           std::size_t rotateBytes)
    : mode_(mode), file_(std::move(file)), rotateBytes_(rotateBytes) {}

// A mutex cannot be moved, so the new client gets its own. The other's lock is not taken: move a
// client only before threads share it.
LocalAnalyticsClient::LocalAnalyticsClient(LocalAnalyticsClient&& other) noexcept
    : mode_(other.mode_), file_(std::move(other.file_)), rotateBytes_(other.rotateBytes_),
      collecting_(other.collecting_), memory_(std::move(other.memory_)), memoryBytes_(other.memoryBytes_) {}

LocalAnalyticsClient LocalAnalyticsClient::ToFile(std::filesystem::path file, std::size_t rotateBytes) {
  return LocalAnalyticsClient(Mode::File, std::move(file), rotateBytes);
}

LocalAnalyticsClient LocalAnalyticsClient::InMemory(std::size_t rotateBytes) {
  return LocalAnalyticsClient(Mode::Memory, std::nullopt, rotateBytes);
}

LocalAnalyticsClient LocalAnalyticsClient::Off() { return LocalAnalyticsClient(Mode::Off, std::nullopt, 0); }

DependencyStatus LocalAnalyticsClient::Check() const {
  if (mode_ == Mode::Off) return DependencyStatus::UnavailableDisabled;
  if (mode_ == Mode::Memory) return DependencyStatus::Available;
  std::error_code ec;
  const auto folder = file_->parent_path();
  // A bare file name has an empty parent path and means the current folder, so the folder test is
  // skipped.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) return DependencyStatus::UnavailableMissing;
  const std::lock_guard lock(mutex_);
  // Append mode leaves existing lines alone but creates the file if it is absent.
  std::ofstream probe(*file_, std::ios::binary | std::ios::app);
  return probe ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

std::future<void> LocalAnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
  // The worker uses this object, which must stay alive and in place until the future is ready.
  return RunOnWorker([this, then = std::move(then)] {
    const DependencyStatus status = Check();
    if (then) then(status);
  });
}

void LocalAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
  const std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

void LocalAnalyticsClient::LogEvent(std::string_view name) {
  // Ordered JSON keeps the keys in the order written here; the explicit object makes empty
  // parameters "{}" rather than null.
  nlohmann::ordered_json line{
      {"time", UtcNow()}, {"event", std::string(name)}, {"parameters", nlohmann::ordered_json::object()}};
  Append(line.dump());
}

void LocalAnalyticsClient::SetUserProperty(std::string_view name, std::string_view value) {
  nlohmann::ordered_json line{{"time", UtcNow()},
                      {"user_property", std::string(name)},
                      {"parameters", {{"value", std::string(value)}}}};
  Append(line.dump());
}

std::vector<std::string> LocalAnalyticsClient::MemoryLines() const {
  const std::lock_guard lock(mutex_);
  return memory_;
}

void LocalAnalyticsClient::Append(const std::string& line) {
  const std::lock_guard lock(mutex_);
  if (mode_ == Mode::Off || !collecting_) return;
  // The extra byte is the newline, counted in memory too so that both modes measure alike.
  const std::size_t bytes = line.size() + 1;
  if (mode_ == Mode::Memory) {
    memory_.push_back(line);
    memoryBytes_ += bytes;
    // Drops the oldest lines but keeps the newest even if it alone passes the limit. With a limit
    // of 100 and lines costing 40, the third makes 120, so one goes and 80 remain.
    std::size_t drop = 0;
    while (memoryBytes_ > rotateBytes_ && drop + 1 < memory_.size()) memoryBytes_ -= memory_[drop++].size() + 1;
    memory_.erase(memory_.begin(), memory_.begin() + static_cast<std::ptrdiff_t>(drop));
    return;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(*file_, ec);
  // A missing file reports an error here and is simply created below. An empty one is not moved,
  // even for an oversized line. At limit 100, 90 bytes plus 10 still fit; plus 11 rotates.
  if (!ec && size > 0 && size + bytes > rotateBytes_) {
    auto old = *file_;
    old += ".1";
    std::filesystem::rename(*file_, old, ec);  // a failed move keeps appending to the one file
  }
  std::ofstream out(*file_, std::ios::binary | std::ios::app);
  out << line << '\n';
}

}  // namespace tandem::platform
