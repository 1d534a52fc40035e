// Any bytes as a usage log already on disk (cut short by a kill, grown past its size,
// another program's text): a client appending to it keeps what was there, byte for byte,
// across the log and the one it moved aside, every line the client writes lands whole and
// in order after it, and the log stays within its size. The first two bytes choose the
// rotation size and how many lines are written; the rest is the old log.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/LocalAnalyticsClient.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("tandem-fuzz-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandem::platform::LocalAnalyticsClient;
  if (size < 2) return 0;
  // Room for every line the client writes (under 100 bytes each), so one move at most and
  // nothing is dropped with a second.
  const std::size_t rotate = 900 + data[0] * 16u;
  const int count = 1 + data[1] % 8;
  const std::string old(reinterpret_cast<const char*>(data) + 2, size - 2);
  const auto file = Folder() / "analytics.jsonl";
  const auto moved = Folder() / "analytics.jsonl.1";
  std::filesystem::remove(moved);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << old;
  }
  {
    auto client = LocalAnalyticsClient::ToFile(file, rotate);
    for (int i = 0; i < count; ++i) client.LogEvent("Event" + std::to_string(i));
  }
  // The log moved aside, if it was, then the log: what was there byte for byte (a line cut
  // short ended, nothing else added to it), then the client's lines, whole and in order.
  const std::string now = Bytes(file);
  const std::string all = (std::filesystem::exists(moved) ? Bytes(moved) : std::string()) + now;
  const bool ended = !old.empty() && old.back() != '\n';
  if (all.compare(0, old.size(), old) != 0) __builtin_trap();
  if (ended && (all.size() <= old.size() || all[old.size()] != '\n')) __builtin_trap();
  std::istringstream lines(all.substr(old.size() + (ended ? 1 : 0)));
  int seen = 0;
  for (std::string line; std::getline(lines, line); ++seen) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded() || json.value("event", "") != "Event" + std::to_string(seen)) __builtin_trap();
  }
  if (seen != count || all.back() != '\n') __builtin_trap();
  // A log past its size is moved aside before it grows further.
  if (now.size() > rotate) __builtin_trap();
  return 0;
}
